#pragma once

#include <QList>
#include <QString>
#include <optional>

class QTextDocument;
class QColor;
class QFont;

// The inline Markdown of a chat bubble: emphasis, strong emphasis, strike
// through, code spans and links, with every space and line end kept as typed.
namespace tavlo::surfaces::markdown {

struct Span {
    QString text;
    bool strong = false;
    bool emphasis = false;
    bool strikethrough = false;
    bool code = false;
    // The address of a link; empty for plain text.
    QString link;
    friend bool operator==(const Span&, const Span&) = default;
};

// The text's spans, or none when its markup does not parse: a code span, an
// emphasis or a strike through left open. A backslash keeps the punctuation
// after it literal; "_" inside a word and "*" beside a space are literal.
std::optional<QList<Span>> parse(const QString& text);

// Fills `document` with the text styled by its markup, or with the text as it
// stands when the markup does not parse; lines are `lineSpacing` apart.
void render(QTextDocument& document, const QString& text, const QFont& font, const QColor& colour,
            const QColor& linkColour, double lineSpacing);

}  // namespace tavlo::surfaces::markdown
