#include "surfaces/InlineMarkdown.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/Typography.h"

namespace tavlo::surfaces::markdown {

namespace {

bool isSpace(QChar c) {
    return c.isSpace() || c.isNull();
}

class Parser {
public:
    explicit Parser(const QString& text) : text_(text) {}

    std::optional<QList<Span>> run() {
        while (at_ < text_.size()) {
            const QChar c = text_[at_];
            if (c == u'\\' && at_ + 1 < text_.size() && text_[at_ + 1].isPunct()) {
                current_.text += text_[at_ + 1];
                at_ += 2;
            } else if (c == u'`') {
                if (!codeSpan()) return std::nullopt;
            } else if (c == u'[' && link()) {
                continue;
            } else if (c == u'~' && next() == u'~') {
                toggle(&Span::strikethrough, 2);
            } else if ((c == u'*' || c == u'_') && next() == c && delimits(2)) {
                toggle(&Span::strong, 2);
            } else if ((c == u'*' || c == u'_') && delimits(1)) {
                toggle(&Span::emphasis, 1);
            } else {
                current_.text += c;
                ++at_;
            }
        }
        if (current_.strong || current_.emphasis || current_.strikethrough) return std::nullopt;
        flush();
        return spans_;
    }

private:
    QChar next(qsizetype ahead = 1) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar(); }
    QChar previous() const { return at_ > 0 ? text_[at_ - 1] : QChar(); }

    // Whether the run of `length` markers at the cursor opens or closes an emphasis.
    bool delimits(qsizetype length) const {
        const QChar before = previous(), after = next(length);
        const bool underscore = text_[at_] == u'_';
        const bool opens = !isSpace(after) && (!underscore || !before.isLetterOrNumber());
        const bool closes = !isSpace(before) && (!underscore || !after.isLetterOrNumber());
        const bool open = length == 2 ? current_.strong : current_.emphasis;
        return open ? closes : opens;
    }

    void toggle(bool Span::*flag, qsizetype length) {
        flush();
        current_.*flag = !(current_.*flag);
        at_ += length;
    }

    bool codeSpan() {
        const qsizetype end = text_.indexOf(u'`', at_ + 1);
        if (end < 0) return false;
        flush();
        Span code = current_;
        code.code = true;
        code.text = text_.mid(at_ + 1, end - at_ - 1);
        spans_ << code;
        at_ = end + 1;
        return true;
    }

    // "[text](address)" with no line break or bracket inside; anything else is literal.
    bool link() {
        const qsizetype close = text_.indexOf(u']', at_ + 1);
        if (close < 0 || close + 1 >= text_.size() || text_[close + 1] != u'(') return false;
        const qsizetype end = text_.indexOf(u')', close + 2);
        if (end < 0) return false;
        const QString label = text_.mid(at_ + 1, close - at_ - 1);
        const QString address = text_.mid(close + 2, end - close - 2);
        if (label.isEmpty() || label.contains(u'\n') || label.contains(u'[') || address.isEmpty() ||
            address.contains(u' ') || address.contains(u'\n'))
            return false;
        flush();
        Span link = current_;
        link.text = label;
        link.link = address;
        spans_ << link;
        at_ = end + 1;
        return true;
    }

    void flush() {
        if (current_.text.isEmpty()) return;
        spans_ << current_;
        current_.text.clear();
    }

    const QString& text_;
    qsizetype at_ = 0;
    Span current_;
    QList<Span> spans_;
};

}  // namespace

std::optional<QList<Span>> parse(const QString& text) {
    return Parser(text).run();
}

void render(QTextDocument& document, const QString& text, const QFont& font, const QColor& colour,
            const QColor& linkColour, double lineSpacing) {
    document.clear();
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(block);
    QTextCharFormat plain;
    plain.setForeground(colour);
    const auto spans = parse(text);
    if (!spans) {
        cursor.insertText(text, plain);
        return;
    }
    const QFont code = ui::monospacedSystemFont();
    for (const Span& span : *spans) {
        QTextCharFormat format = plain;
        if (span.strong) format.setFontWeight(QFont::Bold);
        if (span.emphasis) format.setFontItalic(true);
        if (span.strikethrough) format.setFontStrikeOut(true);
        if (span.code) {
            format.setFontFamilies(code.families());
            format.setFontFixedPitch(true);
            format.setFontStyleHint(QFont::TypeWriter);
        }
        if (!span.link.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(span.link);
            format.setForeground(linkColour);
            format.setFontUnderline(true);
        }
        cursor.insertText(span.text, format);
    }
}

}  // namespace tavlo::surfaces::markdown
