#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace tessaline {

// The pages' tab bar: each tab as wide as its text needs inside the style's padding, never
// elided. The style sizes a tab by the text's advance alone, which leaves the narrow face no
// pixel to spare ("Information" was shown cut off).
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget* parent = nullptr);

    // The room the style leaves for tab index's text.
    QRect textRect(int index) const;
    // The width tab index's text takes when drawn, overhanging glyphs included.
    int textWidth(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
};

// PageControl1: a tab widget with the pages' tab bar.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);
    PageTabBar* pageTabBar() const { return static_cast<PageTabBar*>(tabBar()); }
};

} // namespace tessaline
