#pragma once

// Forced into every test source (see CMakeLists.txt): a failed comparison of
// Qt texts shows the texts, not the bytes of the objects that hold them.
// Declared in the global namespace, Qt's own, where the test framework looks.

#include <iosfwd>

class QString;
class QByteArray;

void PrintTo(const QString& text, std::ostream* out);
// Bytes that are UTF-8 print as text; others byte by byte.
void PrintTo(const QByteArray& bytes, std::ostream* out);
