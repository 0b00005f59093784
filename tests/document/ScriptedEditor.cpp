// The outside editor of the external-edit tests, named as the editor command:
//   tessaline_scripted_editor MODE [N] FILE
// pixels N   the first N pixels of the palette PNG take the next index, saved in place;
// rename N   the same, saved through a temporary beside it and a rename over it;
// chunks N   the same, written in pieces with pauses between them, as a slow save is;
// wider      the picture one column wider, saved in place;
// garbage    bytes that are no picture;
// none       nothing at all (an editor that only shows the file).

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray Png(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        std::exit(3);
    return bytes;
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::exit(4);
}

QImage Edited(const QString& path, int count) {
    QImage picture(path);
    if (picture.format() != QImage::Format_Indexed8)
        std::exit(5);
    const int colours = static_cast<int>(picture.colorCount());
    for (int i = 0; i < count && i < picture.width() * picture.height(); ++i) {
        const int x = i % picture.width();
        const int y = i / picture.width();
        picture.setPixel(x, y, static_cast<uint>((picture.pixelIndex(x, y) + 1) % colours));
    }
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const QByteArray mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    const int count = argc > 3 ? std::atoi(argv[2]) : 0;
    if (mode == "none")
        return 0;
    if (mode == "garbage") {
        WriteAll(path, QByteArray("this is no picture"));
        return 0;
    }
    if (mode == "wider") {
        const QImage picture(path);
        QImage wider(picture.width() + 1, picture.height(), QImage::Format_Indexed8);
        wider.setColorTable(picture.colorTable());
        wider.fill(0);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                wider.setPixel(x, y, static_cast<uint>(picture.pixelIndex(x, y)));
        WriteAll(path, Png(wider));
        return 0;
    }
    const QByteArray png = Png(Edited(path, count));
    if (mode == "pixels") {
        WriteAll(path, png);
    } else if (mode == "rename") {
        const QString temporary = path + QStringLiteral(".part");
        WriteAll(temporary, png);
        if (std::rename(QFile::encodeName(temporary).constData(),
                        QFile::encodeName(path).constData()) != 0)
            return 6;
    } else if (mode == "chunks") {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 4;
        constexpr int Pieces = 6;
        const qsizetype piece = png.size() / Pieces + 1;
        for (qsizetype at = 0; at < png.size(); at += piece) {
            file.write(png.mid(at, piece));
            file.flush();
            // Well inside the program's settle time, so that only the whole file is taken.
            QThread::msleep(20);
        }
    } else {
        return 2;
    }
    return 0;
}
