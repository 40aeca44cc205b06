/*
 * Reads and writes whole files, reporting trouble through a result and an error text instead of
 * exceptions for file errors. A read goes from cheap checks on the path to a bounded loop over the
 * content, and the caller's text is assigned at the very end. A write fills a neighbouring file
 * and then renames it over the target.
 */
#include "platform/services/DataFile.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {

DataFile::Read DataFile::ReadText(const std::filesystem::path& path, size_t maxBytes,
                                  std::string& text, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, because status() may set ec for a missing file too, and that would turn
    // Missing into Failed.
    if (status.type() == std::filesystem::file_type::not_found) {
        return Read::Missing;
    }
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return Read::Failed;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        error = "cannot read " + path.string() + ": it is a directory";
        return Read::Failed;
    }
    const std::string tooLarge =
        path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    // On an error file_size returns the largest value, which passes the comparison, so ec is
    // looked at after it; the bounded read below then decides.
    if (status.type() == std::filesystem::file_type::regular &&
        std::filesystem::file_size(path, ec) > maxBytes && !ec) {
        error = tooLarge;
        return Read::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return Read::Failed;
    }
    // Read by pieces up to one byte past the limit: a file that grows, a pipe or a device
    // (/dev/zero) reports no size worth trusting, and none may fill memory.
    std::string bytes;
    char piece[16 * 1024];
    while (bytes.size() <= maxBytes && in) {
        // With a limit of 10 the loop may collect 11 bytes; the eleventh proves the file too large
        // without reading further.
        in.read(piece,
                static_cast<std::streamsize>(std::min(sizeof(piece), maxBytes + 1 - bytes.size())));
        bytes.append(piece, static_cast<size_t>(in.gcount()));
    }
    if (bytes.size() > maxBytes) {
        error = tooLarge;
        return Read::Failed;
    }
    // A short last piece sets the end and fail bits in normal use, so only the bad bit counts as a
    // read error.
    if (in.bad()) {
        error = "cannot read " + path.string();
        return Read::Failed;
    }
    text = std::move(bytes);
    return Read::Ok;
}

bool DataFile::WriteText(const std::filesystem::path& path, const std::string& text,
                         std::string& error) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, and the flush brings buffered write
        // errors out in time for the second check.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
        out << text;
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        // This call reuses ec, so the message has to be built before it.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
