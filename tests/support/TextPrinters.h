#pragma once

// Forced into every test source (see CMakeLists.txt): a failed comparison of
// Qt texts shows the texts, not the bytes of the objects that hold them.
// Declared in the global namespace, Qt's own, where the test framework looks.

#include <iosfwd>

class QString;
class QStringView;
class QByteArray;
class QUrl;
class QJsonValue;

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(QStringView text, std::ostream* out);
// Bytes that are UTF-8 print as text; others byte by byte.
void PrintTo(const QByteArray& bytes, std::ostream* out);
// As QUrl("…"), in the form the URL is shown in.
void PrintTo(const QUrl& url, std::ostream* out);
// As JSON text; a missing value as "undefined".
void PrintTo(const QJsonValue& value, std::ostream* out);
