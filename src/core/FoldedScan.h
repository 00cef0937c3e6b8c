#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Looking for folded words in long texts without folding the whole text first:
// the text is folded a piece at a time, and the scan stops at the first match.
// What is folded always equals fold() of the same text; the pieces only end where
// no character of the text can change how its neighbours fold.
namespace tavlo::core {

// Folds a text from its start, a piece at a time.
class PieceFolder {
public:
    explicit PieceFolder(const QString& text) : text_(text) {}

    // Appends the fold of the next piece of the text (at least `atLeast` folded
    // units unless the text ends first) to `folded`, and, when given, where in
    // the text each appended unit came from to `origins`; false once the whole
    // text was folded. The pieces joined equal fold() of the whole text.
    bool next(qsizetype atLeast, QString& folded, QList<qsizetype>* origins = nullptr);

private:
    // Folds the characters from the current place up to and with the next
    // character that ends a piece.
    void foldWord(QString& folded, QList<qsizetype>* origins);

    const QString& text_;
    qsizetype place_ = 0;
};

// Which of the given folded needles fold(text) holds.
class FoldedScan {
public:
    // `needles` folded as fold() folds; `pieceLength` is how much of a text is
    // folded between two looks for the needles.
    explicit FoldedScan(QStringList needles, qsizetype pieceLength = 8192);

    // For each needle in order, whether fold(text) contains it; an empty needle
    // is always contained.
    QList<bool> found(const QString& text) const;

    // Where in `text` the first occurrence of `needle` in fold(text) comes
    // from; -1 when fold(text) does not contain it.
    static qsizetype indexOf(const QString& text, const QString& needle, qsizetype pieceLength = 8192);

private:
    QStringList needles_;
    qsizetype pieceLength_;
    qsizetype longestNeedle_ = 0;
};

}  // namespace tavlo::core
