#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

namespace tavlo::settings::test {

// Every wrapped text in view of the window is as tall as its lines.
inline void expectWrappedTextsWhole(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->wordWrap() || !label->isVisibleTo(&window) || label->text().isEmpty()) continue;
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << "\"" << label->text().toStdString() << "\" is cut at " << label->width() << " wide";
    }
}

// A page as its frame lays it out in the window: it keeps the height its
// blocks need (what is left of the window stays below it, not between its
// blocks), and every wrapped text in view is as tall as its lines.
inline void expectLaidOutAsNeeded(QWidget& window, QWidget& page) {
    EXPECT_EQ(page.height(), page.heightForWidth(page.width()));
    expectWrappedTextsWhole(window);
}

}  // namespace tavlo::settings::test
