// Draws the program's icon into an icon theme folder at each size a desktop asks for:
//   tavlo-brand-icons FOLDER NAME SIZE...
// writes FOLDER/<size>x<size>/apps/NAME.png. The face is drawn afresh at each size, as the status item draws it.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "drawer/VelnarBrand.h"

int main(int argc, char** argv) {
    // Drawing needs no screen: the build machine may have none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: tavlo-brand-icons FOLDER NAME SIZE...\n");
        return 2;
    }
    const QString folder = arguments[1];
    const QString name = arguments[2];
    for (const QString& sizeText : arguments.mid(3)) {
        bool isNumber = false;
        const int side = sizeText.toInt(&isNumber);
        if (!isNumber || side <= 0) {
            std::fprintf(stderr, "not a size: %s\n", qPrintable(sizeText));
            return 2;
        }
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
        if (!QDir().mkpath(apps)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(apps));
            return 1;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            tavlo::drawer::VelnarBrand::icon().paint(&painter, image.rect());
        }
        const QString path = apps + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
