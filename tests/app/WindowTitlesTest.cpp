#include <gtest/gtest.h>

#include "app/WindowTitles.h"

namespace tavlo::app {
namespace {

TEST(WindowTitles, TheProductIsNamedOnceInEveryTitle) {
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {
        {"Zibo Vude — Ayarlar", "Zibo Vude — Ayarlar"},
        {"Zibo Meet", "Zibo Meet"},
        {"Zibo açılamadı", "Zibo açılamadı"},
        {"Zibo’yu aç", "Zibo’yu aç"},
        {"Önizleme — rapor.pdf", "Önizleme — rapor.pdf — Zibo"},
        {"Çekmece’ye eklenecek uygulamaları seç", "Çekmece’ye eklenecek uygulamaları seç — Zibo"},
        // A name the product's name is only a part of does not name it.
        {"Zibolar.txt", "Zibolar.txt — Zibo"},
        {"", "Zibo"},
    };
    for (const auto& window : cases)
        EXPECT_EQ(titleNamingTheProduct(QString::fromUtf8(window.title), QStringLiteral("Zibo")),
                  QString::fromUtf8(window.shown))
            << window.title;
}

}  // namespace
}  // namespace tavlo::app
