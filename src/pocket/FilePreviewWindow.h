#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

class QLabel;

namespace tavlo::pocket::views {

// Our own small look at a file, for desktops without a previewer: its
// picture (the desktop's icon until the larger thumbnail arrives), its name,
// kind and size, and buttons to open it or close the window. Space and
// Escape close it, as in the desktop's previewers.
class FilePreviewWindow : public QWidget {
    Q_OBJECT

public:
    // Side of the picture area, in device-independent pixels.
    static constexpr int kPictureSide = 360;

    explicit FilePreviewWindow(QWidget* parent = nullptr);

    // Shows the file's facts and the placeholder picture.
    void setFile(const QString& path, const QIcon& icon);
    void setPicture(const QImage& picture);
    const QString& path() const { return path_; }

signals:
    void openRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
    QLabel* picture_;
    QLabel* name_;
    QLabel* details_;
};

}  // namespace tavlo::pocket::views
