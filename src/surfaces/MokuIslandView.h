#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "surfaces/SurfaceEnvironment.h"
#include "surfaces/ValueAnimation.h"

class QLabel;

namespace tavlo::island {
class MokuIslandModel;
class MokuNowPlaying;
}  // namespace tavlo::island

namespace tavlo::surfaces {

class IslandControls;
class LiveConversation;

struct IslandViewServices {
    SurfaceEnvironment environment;
    island::MokuIslandModel& model;
    IslandControls& island;
    island::MokuNowPlaying& media;
    LiveConversation& live;
    // The open panel, built each time the island opens.
    std::function<QWidget*()> makeOpenPanel;
};

// The island panel's root view: the pill hanging from the top of the screen
// (or standing free), with the live activity left and right of the notch
// while closed and the open panel while open, a toast below it and the live
// conversation's ring around it. A tap on the closed pill asks the vude for
// the model's tab; a free-standing closed pill can be dragged.
class MokuIslandView : public QWidget {
    Q_OBJECT
public:
    static constexpr double dragDistance = 4;

    explicit MokuIslandView(IslandViewServices services, QWidget* parent = nullptr);

    // Shoulder radius: 0 without a notch; with one, 14 while open, else 7.
    double shoulder() const;
    // Lower corner radius: 30 while open; else 11 with a notch, 17 without.
    double corner() const;
    // The pill's frame in this view.
    QRectF pillRect() const;
    // The pill's outline in this view's coordinates.
    QPainterPath clipShape() const;
    QWidget* content() const { return content_; }
    QLabel* toast() const { return toast_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void observeModel();
    // The closed row or the open panel for the current state, swapped with their transitions.
    void rebuildContent();
    QWidget* makeClosedRow();
    void placeChildren();
    // The resting opacity and the entry of the content.
    void applyContentFades();
    void syncToast();
    void syncLive();
    bool dark() const;

    IslandViewServices services_;
    QPointer<QWidget> content_;
    bool contentOpen_ = false;
    bool contentDirty_ = true;
    QPointer<QWidget> openPanel_;
    ValueAnimation restingOpacity_;
    ValueAnimation contentEntry_;
    QLabel* toast_ = nullptr;
    ValueAnimation toastEntry_;
    QPointer<QWidget> ring_;
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
};

}  // namespace tavlo::surfaces
