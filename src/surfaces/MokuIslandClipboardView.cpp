#include "surfaces/MokuIslandClipboardView.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/MokuClipboardHistory.h"
#include "surfaces/ClipCell.h"
#include "surfaces/PillButton.h"
#include "surfaces/SurfaceAppearance.h"
#include "surfaces/SurfaceText.h"
#include "ui/Colors.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"

namespace tavlo::surfaces {

MokuIslandClipboardView::MokuIslandClipboardView(const SurfaceEnvironment& environment,
                                                 island::MokuClipboardHistory& history, QWidget* parent)
    : QWidget(parent), environment_(environment), history_(history), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(&history_, &island::MokuClipboardHistory::clipsChanged, this, [this] { rebuild(); });
    connect(&environment_.appearance, &SurfaceAppearance::changed, this, [this] { rebuild(); });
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
    rebuild();
    environment_.scheduler.singleShot(markDuration, this, [this, marked] {
        if (copied_ != marked) return;
        copied_.reset();
        rebuild();
    });
}

void MokuIslandClipboardView::clearHistory() {
    history_.clear();
}

void MokuIslandClipboardView::rebuild() {
    // A click of one of the old cells may be what rebuilds, so they go on the next turn.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body_ = history_.clips().isEmpty() ? makeEmptyState() : makeClips();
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
        textLabel(core::localized("Kopyaladıkların burada birikir"), 13, QFont::DemiBold, ui::colors::ink(dark)), 0,
        Qt::AlignHCenter);
    QLabel* note = textLabel(core::localized("Yalnız metinler, yalnız bu bilgisayarda ve uygulama açıkken tutulur. "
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

    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setHorizontalSpacing(8);
    cells->setVerticalSpacing(6);
    const QList<island::MokuClip>& clips = history_.clips();
    for (qsizetype i = 0; i < clips.size(); ++i) {
        auto* cell = new ClipCell(environment_.appearance, clips[i], copied_ == clips[i].id);
        const QUuid id = clips[i].id;
        connect(cell, &QAbstractButton::clicked, this, [this, id] { copy(id); });
        cells->addWidget(cell, int(i / 2), int(i % 2));
    }
    cells->setColumnStretch(0, 1);
    cells->setColumnStretch(1, 1);
    cells->setRowStretch(int((clips.size() + 1) / 2), 1);
    QScrollArea* scroll = quietScrollArea(grid);
    scroll->setObjectName(QStringLiteral("clips"));
    rows->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->addWidget(
        textLabel(core::localized("Tıkla, tekrar kopyalansın"), 11, QFont::Normal, ui::colors::secondary(dark)));
    footer->addStretch(1);
    auto* clear = new PillButton(environment_.appearance, core::localized("Geçmişi temizle"), QStringLiteral("trash"));
    clear->setObjectName(QStringLiteral("clearHistory"));
    connect(clear, &QAbstractButton::clicked, this, [this] { clearHistory(); });
    footer->addWidget(clear);
    rows->addLayout(footer);
    return body;
}

}  // namespace tavlo::surfaces
