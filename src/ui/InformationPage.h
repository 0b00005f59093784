#pragma once

#include <QWidget>

namespace tessaline {

// The "Information" page: the container's header texts, the compression indicator
// (shpCompressed) and the palette and graphic counts, each control under its designed name.
class InformationPage : public QWidget {
    Q_OBJECT
public:
    explicit InformationPage(QWidget* parent = nullptr);
};

} // namespace tessaline
