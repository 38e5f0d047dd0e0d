/*
 * Opens an archive once and serves reads with pread, which leaves the descriptor's own position
 * alone.
 */
#include "ArchiveFile.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ArchiveFile::ArchiveFile(const UString& archivePath) : path(archivePath) {
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat info;
    // Only a regular file of a size the directory's 32-bit offsets can address.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > INT32_MAX) {
        ::close(descriptor);
        // Makes isOpen false, readAt give 0, and keeps the destructor from closing the descriptor
        // twice.
        descriptor = -1;
        return;
    }
    size = static_cast<int32_t>(info.st_size);
}

ArchiveFile::~ArchiveFile() {
    if (descriptor >= 0)
        ::close(descriptor);
}

int32_t ArchiveFile::readAt(void* buffer, int32_t n, int64_t offset) const {
    if (descriptor < 0 || n <= 0 || offset < 0)
        return 0;
    int32_t done = 0;
    // pread may give fewer bytes than asked, so the loop goes on from done; end of file or an
    // error ends it with the short count.
    while (done < n) {
        ssize_t got =
            pread(descriptor, static_cast<char*>(buffer) + done, static_cast<size_t>(n - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<int32_t>(got);
    }
    return done;
}
