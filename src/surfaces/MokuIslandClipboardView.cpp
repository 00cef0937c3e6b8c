#include "surfaces/MokuIslandClipboardView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/MokuClipboardHistory.h"
#include "surfaces/ClipList.h"
#include "surfaces/PillButton.h"
#include "surfaces/SurfaceText.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"

namespace tavlo::surfaces {

MokuIslandClipboardView::MokuIslandClipboardView(const SurfaceEnvironment& environment,
                                                 island::MokuClipboardHistory& history, QWidget* parent)
    : QWidget(parent),
      environment_(environment),
      history_(history),
      clips_(new ClipListModel(this)),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(&history_, &island::MokuClipboardHistory::clipsChanged, this, [this] { showClips(); });
    ui::rebuildOnSchemeChange(*this, environment_.appearance, [this] { rebuild(); });
    clips_->setRows(history_.clips());
    rebuild();
}

void MokuIslandClipboardView::copy(const QUuid& id) {
    const QList<island::MokuClip>& clips = history_.clips();
    const auto found = std::find_if(clips.begin(), clips.end(), [&](const auto& clip) { return clip.id == id; });
    if (found == clips.end()) return;
    history_.copy(*found);
    // The history puts the text back at the top as a new clip with a new id,
    // so the mark goes to that clip, not to the id that was clicked.
    if (history_.clips().isEmpty()) return;
    const QUuid marked = history_.clips().constFirst().id;
    copied_ = marked;
    clips_->setCopied(copied_);
    environment_.scheduler.singleShot(markDuration, this, [this, marked] {
        if (copied_ != marked) return;
        copied_.reset();
        clips_->setCopied(copied_);
    });
}

void MokuIslandClipboardView::clearHistory() {
    history_.clear();
}

void MokuIslandClipboardView::showClips() {
    clips_->setRows(history_.clips());
    if (showsEmptyState_ != history_.clips().isEmpty()) rebuild();
}

void MokuIslandClipboardView::rebuild() {
    // A click in the old body may be what rebuilds, so it goes on the next turn.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    showsEmptyState_ = history_.clips().isEmpty();
    body_ = showsEmptyState_ ? makeEmptyState() : makeClips();
    layout_->addWidget(body_);
}

QWidget* MokuIslandClipboardView::makeEmptyState() {
    const bool dark = environment_.appearance.dark();
    auto* state = new QWidget;
    state->setObjectName(QStringLiteral("emptyClipboard"));
    auto* stack = new QVBoxLayout(state);
    stack->setSpacing(8);
    stack->addStretch(1);
    stack->addWidget(
        new ui::SymbolView(QStringLiteral("doc.on.clipboard"), ui::symbolSide(24), ui::colors::accentText(dark)), 0,
        Qt::AlignHCenter);
    stack->addWidget(
        ui::textLabel(core::localized("Kopyaladıkların burada birikir"), 13, QFont::DemiBold, ui::colors::ink(dark)), 0,
        Qt::AlignHCenter);
    QLabel* note = ui::textLabel(core::localized("Yalnız metinler, yalnız bu bilgisayarda ve uygulama açıkken tutulur. "
                                                 "Parola yöneticilerinden kopyalananlar alınmaz."),
                                 11.5, QFont::Normal, ui::colors::secondary(dark));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter);
    note->setMaximumWidth(380);
    stack->addWidget(note, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    return state;
}

QWidget* MokuIslandClipboardView::makeClips() {
    const bool dark = environment_.appearance.dark();
    auto* body = new QWidget;
    QVBoxLayout* rows = column(body, 6);

    auto* list = new ClipListView(environment_.appearance);
    list->setObjectName(QStringLiteral("clips"));
    list->setModel(clips_);
    connect(list, &ClipListView::copyRequested, this,
            [this](const QModelIndex& index) { copy(clips_->rowAt(index.row()).id); });
    rows->addWidget(list, 1);

    auto* footer = new QHBoxLayout;
    footer->addWidget(
        ui::textLabel(core::localized("Tıkla, tekrar kopyalansın"), 11, QFont::Normal, ui::colors::secondary(dark)));
    footer->addStretch(1);
    auto* clear = new PillButton(environment_.appearance, core::localized("Geçmişi temizle"), QStringLiteral("trash"));
    clear->setObjectName(QStringLiteral("clearHistory"));
    connect(clear, &QAbstractButton::clicked, this, [this] { clearHistory(); });
    footer->addWidget(clear);
    rows->addLayout(footer);
    return body;
}

}  // namespace tavlo::surfaces
