#include "assistant/tools/ZiboKeyboard.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent>
#include <thread>

#include "core/Text.h"

namespace tavlo::assistant::tools {
namespace {

using platform::KeyModifier;
using platform::KeySym;

QHash<QString, KeySym> buildCodes() {
    QHash<QString, KeySym> codes{
        {QStringLiteral("ENTER"), 0xff0d},      {QStringLiteral("RETURN"), 0xff0d},
        {QStringLiteral("TAB"), 0xff09},        {QStringLiteral("ESC"), 0xff1b},
        {QStringLiteral("ESCAPE"), 0xff1b},     {QStringLiteral("BACKSPACE"), 0xff08},
        {QStringLiteral("DELETE"), 0xffff},     {QStringLiteral("FORWARDDELETE"), 0xffff},
        {QStringLiteral("SPACE"), 0x20},        {QStringLiteral("ARROWUP"), 0xff52},
        {QStringLiteral("ARROWDOWN"), 0xff54},  {QStringLiteral("ARROWLEFT"), 0xff51},
        {QStringLiteral("ARROWRIGHT"), 0xff53}, {QStringLiteral("UP"), 0xff52},
        {QStringLiteral("DOWN"), 0xff54},       {QStringLiteral("LEFT"), 0xff51},
        {QStringLiteral("RIGHT"), 0xff53},      {QStringLiteral("HOME"), 0xff50},
        {QStringLiteral("END"), 0xff57},        {QStringLiteral("PAGEUP"), 0xff55},
        {QStringLiteral("PAGEDOWN"), 0xff56},
    };
    // The punctuation keys are named by their own character, whose keysym is its code.
    for (const char punctuation : QByteArrayLiteral("-=[]\\;',./`")) {
        codes.insert(QString(QLatin1Char(punctuation)), KeySym(punctuation));
    }
    // A letter names its key, whose unshifted symbol is the small letter.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        codes.insert(QString(QLatin1Char(letter)), KeySym(letter - 'A' + 'a'));
    }
    for (char digit = '0'; digit <= '9'; ++digit) codes.insert(QString(QLatin1Char(digit)), KeySym(digit));
    for (int function = 1; function <= 12; ++function) {
        codes.insert(QStringLiteral("F%1").arg(function), KeySym(0xffbe + function - 1));
    }
    return codes;
}

std::optional<KeyModifier> modifierNamed(const QString& name) {
    static const QHash<QString, KeyModifier> modifiers{
        // Command stands for Control: the key of Linux shortcuts (Control+C, Control+N).
        {QStringLiteral("CMD"), KeyModifier::Control},  {QStringLiteral("COMMAND"), KeyModifier::Control},
        {QStringLiteral("META"), KeyModifier::Control}, {QStringLiteral("⌘"), KeyModifier::Control},
        {QStringLiteral("SHIFT"), KeyModifier::Shift},  {QStringLiteral("ALT"), KeyModifier::Alt},
        {QStringLiteral("OPTION"), KeyModifier::Alt},   {QStringLiteral("OPT"), KeyModifier::Alt},
        {QStringLiteral("CTRL"), KeyModifier::Control}, {QStringLiteral("CONTROL"), KeyModifier::Control},
    };
    const auto found = modifiers.constFind(name);
    if (found == modifiers.cend()) return std::nullopt;
    return *found;
}

bool isLineBreak(const QString& character) {
    return character == u"\n" || character == u"\r\n";
}

}  // namespace

ZiboKeyboard::ZiboKeyboard(platform::SyntheticKeyboard& keyboard, Pause pause)
    : keyboard_(keyboard), pause_(std::move(pause)) {}

const QHash<QString, KeySym>& ZiboKeyboard::codes() {
    static const QHash<QString, KeySym> codes = buildCodes();
    return codes;
}

std::optional<KeyCombination> ZiboKeyboard::combination(const QStringList& keys) {
    platform::KeyModifiers modifiers;
    QStringList others;
    for (const QString& text : keys) {
        for (const QString& piece : text.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
            // Only spaces and tabs are trimmed; any other blank stays part of the name.
            qsizetype start = 0, end = piece.size();
            while (start < end && (piece[start] == u' ' || piece[start] == u'\t')) ++start;
            while (end > start && (piece[end - 1] == u' ' || piece[end - 1] == u'\t')) --end;
            const QString name = piece.mid(start, end - start).toUpper();
            if (name.isEmpty()) continue;
            if (const auto modifier = modifierNamed(name)) {
                modifiers |= *modifier;
            } else {
                others.append(name);
            }
        }
    }
    if (others.size() != 1) return std::nullopt;
    const auto found = codes().constFind(others.first());
    if (found == codes().cend()) return std::nullopt;
    return KeyCombination{*found, modifiers};
}

void ZiboKeyboard::key(KeySym key, platform::KeyModifiers modifiers) {
    keyboard_.press(key, modifiers);
}

void ZiboKeyboard::type(const QString& text) {
    QString buffer;
    const auto send = [&] {
        if (buffer.isEmpty()) return;
        keyboard_.type(buffer);
        buffer.clear();
    };
    for (const QString& character : core::graphemes(text)) {
        if (isLineBreak(character)) {
            send();
            keyboard_.press(platform::keys::Return, KeyModifier::Shift);
            pause_(kLineBreakPause);
            continue;
        }
        if (buffer.size() + character.size() > kChunkUnits) {
            send();
            pause_(kChunkPause);
        }
        buffer += character;
    }
    send();
}

namespace {
// Not a lambda inside the coroutine: GCC 12 loses captures of coroutine locals.
QFuture<void> typeOnPool(ZiboKeyboard* keyboard, QString text) {
    return QtConcurrent::run([keyboard, text = std::move(text)] { keyboard->type(text); });
}
}  // namespace

QCoro::Task<> ZiboKeyboard::typeInBackground(QString text) {
    co_await typeOnPool(this, std::move(text));
}

void ZiboKeyboard::sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace tavlo::assistant::tools
