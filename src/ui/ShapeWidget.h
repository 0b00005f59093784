#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace tessaline {

// A filled rectangle or circle with an optional outline, as the window uses for the palette
// swatches, the transparent-colour sample and the compression indicator. The outline of a
// swatch doubles as a mark (the graphic on screen uses that entry), so its state is readable.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };
    enum class Outline { None, Solid };

    explicit ShapeWidget(QWidget* parent = nullptr, Kind kind = Kind::Rectangle);

    Kind kind() const { return kind_; }

    QColor fillColour() const { return fill_; }
    void setFillColour(const QColor& colour);

    QColor outlineColour() const { return outlineColour_; }
    void setOutlineColour(const QColor& colour);

    Outline outline() const { return outline_; }
    void setOutline(Outline outline);
    bool hasSolidOutline() const { return outline_ == Outline::Solid; }

    // A small dot in the middle, in a colour that stands out from the fill: View > "Mark
    // &Unused Entries" puts it on the swatches no graphic uses.
    bool dotted() const { return dotted_; }
    void setDotted(bool dotted);

    int penWidth() const { return penWidth_; }
    void setPenWidth(int width);

    // A free number the owner attaches (a swatch's palette index, the sample's entry).
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

signals:
    // button is the one that went down; buttons all those held at that moment.
    void mousePressed(tessaline::ShapeWidget* shape, Qt::MouseButton button,
                      Qt::MouseButtons buttons, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    QColor fill_{Qt::white};
    QColor outlineColour_{Qt::black};
    Outline outline_ = Outline::Solid;
    int penWidth_ = 1;
    int tag_ = 0;
    bool dotted_ = false;
};

} // namespace tessaline
