#pragma once

#include <nlohmann/json.hpp>

#include "platform/runtime/DumpWriter.h"

namespace app {

double ShortestDouble(float value);

// Collects dump fields into a JSON object, in the order they are written. Non-finite
// floats become null, since JSON has no infinity.
class JsonDumpWriter : public engine::DumpWriter {
public:
    explicit JsonDumpWriter(nlohmann::ordered_json& target) : target_(target) {}

    void Field(std::string_view key, bool value) override { target_[std::string(key)] = value; }
    void Field(std::string_view key, int value) override { target_[std::string(key)] = value; }
    void Field(std::string_view key, float value) override;
    void Field(std::string_view key, std::string_view value) override {
        target_[std::string(key)] = std::string(value);
    }
    void Field(std::string_view key, const std::vector<std::string>& values) override {
        target_[std::string(key)] = values;
    }
    using engine::DumpWriter::Field;

private:
    nlohmann::ordered_json& target_;
};

}  // namespace app
