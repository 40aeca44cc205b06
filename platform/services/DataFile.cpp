#include "platform/services/DataFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

DataFile::Read DataFile::ReadText(const std::filesystem::path& path, size_t maxBytes,
                                  std::string& text, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return Read::Missing;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return Read::Failed;
    }
    if (size > maxBytes) {
        error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return Read::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return Read::Failed;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return Read::Ok;
}

bool DataFile::WriteText(const std::filesystem::path& path, const std::string& text,
                         std::string& error) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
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
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
