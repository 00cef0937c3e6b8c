/* The least a recorder of agent events can do for one event, in plain C: read
 * the event, take the activity file's lock, list the folder for temporaries a
 * killed writer left, read the file and write the same bytes back through a
 * private temporary that is renamed over it. bench_hook holds tavlo-hook's
 * time against this program's on the same file. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char kTemporaryPrefix[] = ".ai-activity.json.tmp-";

static void fail(const char* what) {
    perror(what);
    exit(1);
}

/* Reads the descriptor to its end into a growing buffer; returns the length. */
static size_t readAll(int descriptor, char** bytes) {
    size_t capacity = 65536, length = 0;
    *bytes = malloc(capacity);
    if (!*bytes) fail("malloc");
    for (;;) {
        if (length == capacity) {
            capacity *= 2;
            *bytes = realloc(*bytes, capacity);
            if (!*bytes) fail("realloc");
        }
        const ssize_t count = read(descriptor, *bytes + length, capacity - length);
        if (count < 0) fail("read");
        if (count == 0) return length;
        length += (size_t)count;
    }
}

int main(void) {
    char* event = NULL;
    if (readAll(STDIN_FILENO, &event) == 0) fail("empty event");
    const char* folder = getenv("TAVLO_DATA_DIR");
    if (!folder || !*folder) fail("TAVLO_DATA_DIR");
    char lockPath[4096], filePath[4096], temporaryPath[4096];
    snprintf(lockPath, sizeof lockPath, "%s/ai-activity.lock", folder);
    snprintf(filePath, sizeof filePath, "%s/ai-activity.json", folder);
    snprintf(temporaryPath, sizeof temporaryPath, "%s/%s%d-0", folder, kTemporaryPrefix, (int)getpid());

    const int lock = open(lockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || lockf(lock, F_LOCK, 0) != 0) fail(lockPath);

    DIR* listing = opendir(folder);
    if (!listing) fail(folder);
    for (const struct dirent* entry; (entry = readdir(listing));) {
        if (strncmp(entry->d_name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1) == 0)
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);

    const int current = open(filePath, O_RDONLY | O_CLOEXEC);
    if (current < 0) fail(filePath);
    char* bytes = NULL;
    const size_t length = readAll(current, &bytes);
    close(current);

    const int temporary = open(temporaryPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (temporary < 0) fail(temporaryPath);
    for (size_t written = 0; written < length;) {
        const ssize_t count = write(temporary, bytes + written, length - written);
        if (count < 0) fail(temporaryPath);
        written += (size_t)count;
    }
    if (close(temporary) != 0) fail(temporaryPath);
    if (rename(temporaryPath, filePath) != 0) fail(filePath);
    close(lock);
    free(bytes);
    free(event);
    return 0;
}
