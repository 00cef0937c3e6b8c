#pragma once

#include <QGraphicsEffect>
#include <QImage>

namespace tavlo::surfaces {

// The reveal of the island's content: at progress p the content has opacity
// p, a blur of 8 × (1 − p), a scale of 0.94 + 0.06 × p about its top centre
// and sits 6 × (1 − p) points higher. At 1 the content is drawn untouched.
class IslandReveal : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit IslandReveal(double progress = 1, QObject* parent = nullptr);

    double progress() const { return progress_; }
    void setProgress(double progress);

    // The effect applied to a picture of the content, for tests and for
    // painting without a widget; `devicePixelRatio` of the picture.
    static QImage apply(const QImage& content, double progress);

protected:
    void draw(QPainter* painter) override;

private:
    double progress_;
};

}  // namespace tavlo::surfaces
