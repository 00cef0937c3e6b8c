#pragma once

#include <QPushButton>

namespace tavlo::meetings {

struct MeetingLine;

// The list's way back to the recording under way, drawn as a meeting's row is: its mark (the red record mark while it
// records, else the waveform), the meeting's title over its status line in caption size and a chevron, on a plate of
// the accent at 8 %, ringed in the accent's ink while it has the keyboard. Its text, the title and the status on two
// lines, is what a screen reader reads.
class MeetingLiveBanner : public QPushButton {
    Q_OBJECT
public:
    explicit MeetingLiveBanner(QWidget* parent = nullptr);

    void showRecording(const QString& title, const QString& status, bool recording);
    QString symbol() const { return recording_ ? QStringLiteral("record.circle.fill") : QStringLiteral("waveform"); }
    // The plate's colour, laid over the window.
    QColor plate() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MeetingLine line() const;

    QString title_;
    QString status_;
    bool recording_ = false;
};

}  // namespace tavlo::meetings
