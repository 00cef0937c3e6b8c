#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo::test {

// Points TAVLO_DATA_DIR, HOME and the XDG folders at a fresh temporary folder
// for the life of the object, so a test never reads or writes the real home.
// Every variable it changes (also through set/unset) gets its previous value
// back on destruction. Environment variables are process-wide: keep one
// instance alive at a time.
class TemporaryEnvironment {
public:
    TemporaryEnvironment();
    ~TemporaryEnvironment();
    TemporaryEnvironment(const TemporaryEnvironment&) = delete;
    TemporaryEnvironment& operator=(const TemporaryEnvironment&) = delete;

    QString path() const;     // the temporary root
    QString dataDir() const;  // TAVLO_DATA_DIR
    QString homeDir() const;  // HOME; the XDG folders sit inside it as on a desktop

    // Changes one more variable for the life of the fixture.
    void set(const char* name, const QByteArray& value);
    void unset(const char* name);

private:
    void remember(const char* name);

    QTemporaryDir root_;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

}  // namespace tavlo::test
