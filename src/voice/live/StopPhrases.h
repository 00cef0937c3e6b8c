#pragma once

#include <QString>

namespace tavlo::voice::live {

// "dur", "vazgeç", "iptal", "dikteyi bitir" or "yazmayı bırak" as the whole
// utterance, trimmed of white space only (so "Dur." is no stop phrase). The
// text matches when either lowering gives the phrase: the Turkish one (so
// "İptal" is "iptal") or the locale-free one (so "IPTAL" is "iptal" too), and
// the session and the dictation record agree on every utterance.
bool isStopPhrase(const QString& utterance);

}  // namespace tavlo::voice::live
