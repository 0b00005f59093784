#include "ui/PageTabBar.h"

#include <QStyle>
#include <QStyleOptionTab>
#include <algorithm>

namespace tessaline {

namespace {

constexpr int TextMargin = 2; // beside the text, for the antialiased edges of its glyphs

} // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
    setElideMode(Qt::ElideNone);
}

QRect PageTabBar::textRect(int index) const {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    return style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
}

int PageTabBar::textWidth(int index) const {
    const QString text = tabText(index);
    const QFontMetrics metrics = fontMetrics();
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1) +
           2 * TextMargin;
}

QSize PageTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    // The text's room grows with the tab; the style says how much of the tab it leaves.
    QStyleOptionTab option;
    initStyleOption(&option, index);
    option.rect.setSize(size);
    const int room = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this).width();
    size.rwidth() += std::max(0, textWidth(index) - room);
    return size;
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new PageTabBar(this));
}

} // namespace tessaline
