#include "online/HttpClient.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A GET of a "file://" URL, answered from the file system: a regular file's bytes, or an HTML
// page that lists a folder as a long listing does, each entry a link.
namespace {

void appendEscaped(std::string& out, const char* text) {
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += *c;
        }
    }
}

std::string permissions(mode_t mode) {
    std::string p(10, '-');
    if (S_ISDIR(mode))
        p[0] = 'd';
    else if (S_ISLNK(mode))
        p[0] = 'l';
    else if (S_ISFIFO(mode))
        p[0] = 'p';
    else if (S_ISSOCK(mode))
        p[0] = 's';
    else if (S_ISCHR(mode))
        p[0] = 'c';
    else if (S_ISBLK(mode))
        p[0] = 'b';
    const char* letters = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        if (mode & (0400 >> i))
            p[size_t(i) + 1] = letters[i];
    if (mode & S_ISUID)
        p[3] = (mode & S_IXUSR) ? 's' : 'S';
    if (mode & S_ISGID)
        p[6] = (mode & S_IXGRP) ? 's' : 'S';
    if (mode & S_ISVTX)
        p[9] = (mode & S_IXOTH) ? 't' : 'T';
    return p;
}

std::string ownerName(uid_t uid) {
    char buffer[1024];
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer, sizeof(buffer), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

std::string groupName(gid_t gid) {
    char buffer[1024];
    group entry;
    group* found = nullptr;
    if (getgrgid_r(gid, &entry, buffer, sizeof(buffer), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

// The first eight columns of a long listing: mode, links, owner, group, size, month, day and
// the time of day (or the year for a date over half a year from now).
std::string listingColumns(const struct stat& s) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    tm when{};
    time_t modified = s.st_mtime;
    localtime_r(&modified, &when);
    char timeOrYear[16];
    time_t now = time(nullptr);
    if (modified > now - 182 * 24 * 3600 && modified < now + 3600)
        snprintf(timeOrYear, sizeof(timeOrYear), "%02d:%02d", when.tm_hour, when.tm_min);
    else
        snprintf(timeOrYear, sizeof(timeOrYear), " %d", when.tm_year + 1900);
    char line[512];
    snprintf(line, sizeof(line), "%s %3lu %-8s %-8s %8lld %s %2d %5s", permissions(s.st_mode).c_str(),
             static_cast<unsigned long>(s.st_nlink), ownerName(s.st_uid).c_str(), groupName(s.st_gid).c_str(),
             static_cast<long long>(s.st_size), months[when.tm_mon], when.tm_mday, timeOrYear);
    return line;
}

// One entry line: the listing columns, a blank, the name as a link, then the type mark (a
// folder's "/" belongs to the link, so following it opens the folder), and for a symbolic
// link its target as plain text.
bool entryLine(const std::string& folder, const char* name, std::string& out) {
    std::string full = folder;
    if (full.empty() || full.back() != '/')
        full += '/';
    full += name;
    struct stat s;
    if (lstat(full.c_str(), &s) != 0)
        return false;
    out += listingColumns(s);
    out += ' ';
    std::string shown = name;
    if (S_ISDIR(s.st_mode))
        shown += '/';
    out += "<A HREF=\"";
    appendEscaped(out, shown.c_str());
    out += "\">";
    appendEscaped(out, shown.c_str());
    out += "</A>";
    if (S_ISLNK(s.st_mode)) {
        std::vector<char> target(size_t(s.st_size > 0 ? s.st_size : 255) + 1);
        ssize_t n = readlink(full.c_str(), target.data(), target.size() - 1);
        target[n > 0 ? size_t(n) : 0] = 0;
        out += "@ -> ";
        appendEscaped(out, target.data());
    } else if (S_ISFIFO(s.st_mode)) {
        out += '|';
    } else if (S_ISSOCK(s.st_mode)) {
        out += '=';
    } else if (S_ISREG(s.st_mode) && (s.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) {
        out += '*';
    }
    out += '\n';
    return true;
}

// The parent link: the path cut just after the nearest "/" before its second-to-last
// character, or after its first character when there is none; short paths and paths whose
// second-to-last character is "/" stay as they are.
std::string parentPath(const std::string& path) {
    size_t n = path.size();
    if (n < 3 || path[n - 2] == '/')
        return path;
    size_t slash = path.rfind('/', n - 3);
    return slash == std::string::npos ? path.substr(0, 1) : path.substr(0, slash + 1);
}

// Copies the page into a malloc'd buffer for the result.
void setData(http_result& r, const std::string& page) {
    r.data = static_cast<char*>(malloc(page.size() + 1));
    if (!r.data) {
        fprintf(stderr, "ERROR (malloc): (errno = %d = %s)\n", errno, strerror(errno));
        http_set_error(r, errno);
        return;
    }
    memcpy(r.data, page.data(), page.size());
    r.data[page.size()] = 0;
    r.length = int32_t(page.size());
}

http_result folderPage(const std::string& path) {
    http_result r;
    r.errorText = "";
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        http_set_error(r, errno);
        return r;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] != '.')
            names.push_back(e->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());

    std::string page = "<HTML><HEAD><TITLE>Index of ";
    appendEscaped(page, path.c_str());
    page += "</TITLE></HEAD>\n<BODY BGCOLOR=\"#99cc99\"><H4>Index of ";
    appendEscaped(page, path.c_str());
    page += "</H4>\n<PRE>\n<A HREF=\"file://";
    appendEscaped(page, parentPath(path).c_str());
    page += "\">Parent Directory</A><P>\n";
    for (const std::string& name : names) {
        entryLine(path, name.c_str(), page);
        if (page.size() > HTTP_MAX_REPLY) {
            http_set_error(r, EMSGSIZE, "Folder page larger than 1 MiB");
            return r;
        }
    }
    page += "</PRE>\n</BODY></HTML>\n";
    setData(r, page);
    return r;
}

http_result fileContents(const std::string& path, const struct stat& s) {
    http_result r;
    r.errorText = "";
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        http_set_error(r, errno);
        return r;
    }
    size_t size = size_t(s.st_size);
    r.data = static_cast<char*>(malloc(size + 1));
    if (!r.data) {
        http_set_error(r, errno);
        fclose(f);
        return r;
    }
    size_t got = fread(r.data, 1, size, f);
    fclose(f);
    if (got != size) {
        free(r.data);
        r.data = nullptr;
        http_set_error(r, EIO);
        return r;
    }
    r.data[size] = 0;
    r.length = int32_t(size);
    return r;
}

} // namespace

http_result http_fetch_local(const char* url) {
    http_result r;
    r.errorText = "";
    std::string path = url + 7; // after "file://"
    struct stat s;
    if (stat(path.c_str(), &s) != 0) {
        http_set_error(r, errno);
        return r;
    }
    if (S_ISREG(s.st_mode))
        return fileContents(path, s);
    if (S_ISDIR(s.st_mode))
        return folderPage(path);
    return r;
}
