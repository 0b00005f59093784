#pragma once

// The mementos of the document's parts an edit can touch. They are Document's own nested
// classes, as they read and put back its private parts; only Document.cpp makes them.

#include "document/ChangedPixels.h"
#include "document/Document.h"
#include "document/EditMemento.h"
#include "document/GraphicMemento.h"

#include <optional>

namespace tessaline {

// The palette, as a whole: a few kilobytes. Putting it back tells the observers the entries
// that show another colour, as the palette announces each entry to the document.
class Document::PaletteMemento : public EditMemento {
public:
    explicit PaletteMemento(const Document& document) : kept_(document.palette_.state()) {}
    bool settle(const Document& document) override { return !(kept_ == document.palette_.state()); }
    void swap(Document& document) override {
        const Palette::State held = document.palette_.state();
        document.palette_.restore(kept_);
        kept_ = held;
    }
    std::size_t heldBytes() const override { return sizeof(*this); }

private:
    Palette::State kept_;
};

// The viewer's transparent selection and its check box.
class Document::TransparentMemento : public EditMemento {
public:
    explicit TransparentMemento(const Document& document)
        : kept_(document.view_.transparent()), ticked_(document.view_.useTransparentChecked()) {}
    bool settle(const Document& document) override {
        return !(kept_ == document.view_.transparent()) ||
               ticked_ != document.view_.useTransparentChecked();
    }
    void swap(Document& document) override {
        const TransparentSelection held = document.view_.transparent();
        const bool heldTicked = document.view_.useTransparentChecked();
        document.setTransparentSelection(kept_.Tag, kept_.Colour);
        document.tickTransparentBox(ticked_);
        kept_ = held;
        ticked_ = heldTicked;
    }
    std::size_t heldBytes() const override { return sizeof(*this); }

private:
    TransparentSelection kept_;
    bool ticked_ = false;
};

// The staged import and "Replace by inserted Graphic", which goes with it.
class Document::StagedMemento : public EditMemento {
public:
    explicit StagedMemento(const Document& document)
        : kept_(document.staged_),
          replaceEnabled_(document.view_.isEnabled(Control::ReplaceGraphic)) {}
    bool settle(const Document& document) override {
        return !(kept_ == document.staged_) ||
               replaceEnabled_ != document.view_.isEnabled(Control::ReplaceGraphic);
    }
    void swap(Document& document) override {
        StagedImport held = document.staged_;
        const bool heldEnabled = document.view_.isEnabled(Control::ReplaceGraphic);
        document.staged_ = std::move(kept_);
        document.setImportPicture(document.staged_.Picture);
        document.view_.setEnabled(Control::ReplaceGraphic, replaceEnabled_);
        kept_ = std::move(held);
        replaceEnabled_ = heldEnabled;
    }
    std::size_t heldBytes() const override {
        return sizeof(*this) + Bytes(kept_.Graphic) + Bytes(kept_.Picture) + Bytes(kept_.Staged);
    }

private:
    static std::size_t Bytes(const TGFX& graphic) {
        return graphic.Data.capacity() + graphic.Pixels.capacity();
    }
    static std::size_t Bytes(const QImage& picture) {
        return static_cast<std::size_t>(picture.sizeInBytes());
    }

    StagedImport kept_;
    bool replaceEnabled_ = false;
};

// One graphic: whole while the edit runs, then only what differs (GraphicMemento).
class Document::GraphicPartMemento : public EditMemento {
public:
    GraphicPartMemento(const Document& document, int position)
        : position_(position), before_(document.graphics_.at(position)) {}
    bool settle(const Document& document) override {
        if (!document.graphics_.holds(position_) || before_ == document.graphics_.at(position_))
            return false;
        change_.emplace(document.graphics_.at(position_), before_);
        before_ = TGFX{};
        return true;
    }
    void swap(Document& document) override {
        if (!change_ || !document.graphics_.holds(position_))
            return;
        TGFX graphic = document.graphics_.at(position_);
        change_->swap(graphic);
        document.noteGraphicChanging(position_);
        document.graphics_.replace(position_, std::move(graphic));
        document.tellGraphicChanged(position_);
    }
    std::size_t heldBytes() const override {
        return sizeof(*this) + before_.Data.capacity() + before_.Pixels.capacity() +
               (change_ ? change_->heldBytes() : 0);
    }
    std::optional<int> graphicPosition() const override { return position_; }

private:
    int position_;
    TGFX before_;                          // while the edit runs
    std::optional<GraphicMemento> change_; // once it is over
};

// One graphic a stroke draws on: whole while the stroke runs, then only the pixels it changed
// (ChangedPixels). A stroke never changes the sizes, Data or the length of Pixels; a verb that
// joins the stroke's step and does (a replacement) is kept as any graphic edit is.
class Document::StrokeMemento : public EditMemento {
public:
    StrokeMemento(const Document& document, int position)
        : position_(position), before_(document.graphics_.at(position)) {}
    bool settle(const Document& document) override {
        if (!document.graphics_.holds(position_))
            return false;
        const TGFX& now = document.graphics_.at(position_);
        if (now == before_)
            return false;
        if (OnlyPixelsDiffer(now, before_))
            pixels_.emplace(now.Pixels, before_.Pixels);
        else
            whole_.emplace(now, before_);
        before_ = TGFX{};
        return true;
    }
    void swap(Document& document) override {
        if ((!pixels_ && !whole_) || !document.graphics_.holds(position_))
            return;
        TGFX graphic = document.graphics_.at(position_);
        if (pixels_)
            pixels_->swap(graphic.Pixels);
        else
            whole_->swap(graphic);
        document.noteGraphicChanging(position_);
        document.graphics_.replace(position_, std::move(graphic));
        document.tellGraphicChanged(position_);
    }
    std::size_t heldBytes() const override {
        return sizeof(*this) + before_.Pixels.capacity() + before_.Data.capacity() +
               (pixels_ ? pixels_->heldBytes() : 0) + (whole_ ? whole_->heldBytes() : 0);
    }
    std::optional<int> graphicPosition() const override { return position_; }

private:
    static bool OnlyPixelsDiffer(const TGFX& a, const TGFX& b) {
        return a.DataLength == b.DataLength && a.Height == b.Height && a.Width == b.Width &&
               a.ID == b.ID && a.PixelCount == b.PixelCount && a.RowFill == b.RowFill &&
               a.Pixels.size() == b.Pixels.size() && a.Data == b.Data;
    }

    int position_;
    TGFX before_;                         // while the stroke runs
    std::optional<ChangedPixels> pixels_; // once it is over, when only pixels changed
    std::optional<GraphicMemento> whole_; // or when a verb that joined the stroke changed more
};

} // namespace tessaline
