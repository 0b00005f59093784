/*
 * Presents two layouts as one read-only sequence: TGFX objects side by side, or shared pointers to
 * them. A non-null shared_ selects the second, and each access then goes through the pointer at
 * that position. The span and its iterators own nothing and take no share, so the array and its
 * graphics must outlive them, and a vector that reallocates leaves them dangling. Positions are
 * not checked against the size.
 */
#pragma once

#include "image/Graphic.h"

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>

namespace tessaline {

// Graphics in stream order, held either side by side (a TTGFX) or each on its own (the
// document's list, whose graphics are shared with a compile running on another thread): the
// walks over a section's graphics read both alike.
class GraphicSpan {
public:
    using Shared = std::shared_ptr<const TGFX>;

    // Random access but not contiguous, since shared graphics lie apart in memory and only an
    // index reaches them in both layouts.
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = TGFX;
        using difference_type = std::ptrdiff_t;
        using pointer = const TGFX*;
        using reference = const TGFX&;

        Iterator() = default;
        Iterator(const GraphicSpan& span, std::size_t at)
            : plain_(span.plain_), shared_(span.shared_), at_(at) {}

        reference operator*() const { return shared_ ? *shared_[at_] : plain_[at_]; }
        // Goes through operator*, so the choice of layout is made there alone.
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        Iterator& operator--() {
            --at_;
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --at_;
            return before;
        }
        Iterator& operator+=(difference_type n) {
            // A negative n converts to a huge unsigned value and the sum wraps back: from 5, n =
            // -2 gives 3.
            at_ += static_cast<std::size_t>(n);
            return *this;
        }
        Iterator& operator-=(difference_type n) {
            at_ -= static_cast<std::size_t>(n);
            return *this;
        }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            // Converted before subtracting, so that 2 minus 5 gives -3 rather than a wrapped
            // unsigned value.
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        // Only positions are compared, so both iterators must come from the same graphics.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

    private:
        // Into the graphics themselves, not the span, which may be a temporary.
        const TGFX* plain_ = nullptr;
        const Shared* shared_ = nullptr;
        std::size_t at_ = 0;
    };

    GraphicSpan() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): stands in for a span wherever one was taken
    GraphicSpan(std::span<const TGFX> graphics) : plain_(graphics.data()), size_(graphics.size()) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    GraphicSpan(const TTGFX& graphics) : GraphicSpan(std::span<const TGFX>(graphics)) {}
    // An empty list may hand over a null pointer, which selects the plain layout; with size 0,
    // begin equals end and nothing is read.
    explicit GraphicSpan(std::span<const Shared> graphics)
        : shared_(graphics.data()), size_(graphics.size()) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const TGFX& operator[](std::size_t at) const { return shared_ ? *shared_[at] : plain_[at]; }
    const TGFX& front() const { return (*this)[0]; }
    // Needs a span that is not empty: at size 0 the index would wrap to the largest std::size_t.
    const TGFX& back() const { return (*this)[size_ - 1]; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size_}; }
    // The first count graphics.
    GraphicSpan first(std::size_t count) const {
        // The copy keeps the pointers and the start, and only the size shrinks: first(10) of 4
        // graphics gives all 4.
        GraphicSpan part = *this;
        part.size_ = count < size_ ? count : size_;
        return part;
    }

private:
    const TGFX* plain_ = nullptr;
    const Shared* shared_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace tessaline
