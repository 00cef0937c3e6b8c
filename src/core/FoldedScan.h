#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Looking for folded words in long texts without folding the whole text first:
// the text is folded a piece at a time, and the scan stops at the first match.
// What is folded always equals fold() of the same text; the pieces only end where
// no character of the text can change how its neighbours fold.
namespace tavlo::core {

// Folds a text a piece at a time.
class PieceFolder {
public:
    // Folds from `from`: the text's start or a place where an earlier folding
    // of it ended a piece (FoldedScan::firstPlaces tells such places).
    explicit PieceFolder(const QString& text, qsizetype from = 0) : text_(text), place_(from) {}

    // Appends the fold of the next piece of the text (at least `atLeast` folded
    // units unless the text ends first) to `folded`, and, when given, where in
    // the text each appended unit came from to `origins`; false once the whole
    // text was folded. The pieces joined equal fold() of the whole text.
    bool next(qsizetype atLeast, QString& folded, QList<qsizetype>* origins = nullptr);

    // Where in the text the next piece begins.
    qsizetype place() const { return place_; }

private:
    // Folds pieces until `folded` holds `wanted` units or the text ends.
    template <bool withOrigins>
    void foldPieces(qsizetype wanted, QString& folded, QList<qsizetype>* origins);

    const QString& text_;
    qsizetype place_;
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

    // For each needle in order, -1 when fold(text) does not contain it, else a
    // place in `text` where a piece begins at most one piece before its first
    // occurrence: indexOf from there folds little to tell where it is.
    QList<qsizetype> firstPlaces(const QString& text) const;

    // Where in `text` the first occurrence of `needle` in fold(text) comes
    // from; -1 when fold(text) does not contain it.
    static qsizetype indexOf(const QString& text, const QString& needle, qsizetype pieceLength = 8192);
    // The same from `from` on, which is the text's start or a place firstPlaces
    // told for that needle.
    static qsizetype indexOfFrom(const QString& text, const QString& needle, qsizetype from,
                                 qsizetype pieceLength = 8192);

private:
    QStringList needles_;
    qsizetype pieceLength_;
    qsizetype longestNeedle_ = 0;
};

}  // namespace tavlo::core
