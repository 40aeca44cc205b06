#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Receives named fields for the state dump; the app writes them as JSON.
class DumpWriter {
public:
    virtual ~DumpWriter() = default;
    virtual void Field(std::string_view key, bool value) = 0;
    virtual void Field(std::string_view key, int value) = 0;
    virtual void Field(std::string_view key, float value) = 0;
    virtual void Field(std::string_view key, std::string_view value) = 0;
    virtual void Field(std::string_view key, const std::vector<std::string>& values) = 0;
    void Field(std::string_view key, const char* value) { Field(key, std::string_view(value)); }
    void Field(std::string_view key, const std::string& value) {
        Field(key, std::string_view(value));
    }
};

}  // namespace engine
