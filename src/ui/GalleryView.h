#pragma once

#include <QListView>

namespace tessaline {

// The gallery's thumbnails in icon mode, every cell the same size. It tells a current cell
// the user chose (a click, the arrow keys, Enter) apart from one the program or a change of
// the rows set.
class GalleryView : public QListView {
    Q_OBJECT
public:
    explicit GalleryView(QWidget* parent = nullptr);

signals:
    // The user made the row current, or pressed Enter or double-clicked on it.
    void rowChosen(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool userMoving_ = false;
};

} // namespace tessaline
