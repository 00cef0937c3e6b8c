#pragma once

#include <QUuid>
#include <QWidget>
#include <optional>

#include "surfaces/SurfaceEnvironment.h"

class QVBoxLayout;

namespace tavlo::island {
class MokuClipboardHistory;
}

namespace tavlo::surfaces {

class ClipListModel;

// The clipboard tab: the recent copied texts in two columns, each copied
// again by a click or by the keyboard, and a button that empties the
// history; a hint while it is empty.
class MokuIslandClipboardView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds markDuration{1200};

    MokuIslandClipboardView(const SurfaceEnvironment& environment, island::MokuClipboardHistory& history,
                            QWidget* parent = nullptr);

    // The clip marked as just copied again.
    const std::optional<QUuid>& copied() const { return copied_; }
    // Copies the clip again and marks it where the history now keeps it.
    void copy(const QUuid& id);
    void clearHistory();

private:
    // The copied texts change the model's rows; the body is built again only
    // when the history turns empty or not, or the scheme changes.
    void showClips();
    void rebuild();
    QWidget* makeEmptyState();
    QWidget* makeClips();

    SurfaceEnvironment environment_;
    island::MokuClipboardHistory& history_;
    std::optional<QUuid> copied_;
    ClipListModel* clips_;
    QVBoxLayout* layout_;
    QWidget* body_ = nullptr;
    bool showsEmptyState_ = false;
};

}  // namespace tavlo::surfaces
