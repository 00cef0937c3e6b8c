#pragma once

#include <QAbstractButton>
#include <functional>

namespace tavlo::server {
class MokuMemories;
}

namespace tavlo::ui::kit {
class KitLabel;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

// One line on what the assistant remembers about the user; pressing it opens
// the memory manager. It reads the memories store and never loads or changes it.
class MemorySummaryCard : public QAbstractButton {
    Q_OBJECT
public:
    MemorySummaryCard(server::MokuMemories& store, bool signedIn, std::function<void()> open,
                      QWidget* parent = nullptr);

    // The second line by the first rule that applies.
    static QString detail(bool signedIn, bool busy, bool loaded, qsizetype count);
    ui::kit::KitLabel* detailLabel() const { return detail_; }
    QWidget* progress() const { return progress_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    server::MokuMemories& store_;
    bool signedIn_;
    ui::kit::KitLabel* detail_;
    QWidget* progress_;
};

}  // namespace tavlo::settings
