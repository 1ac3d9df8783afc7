#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// A content file that cannot be used: missing, not valid JSON, or with a field that is
// unknown, of the wrong type or out of range. The message names the file and, when one field
// is at fault, its path from the top of the file:
//   content/levels/level_003.json: field "drawers[2].size.x": expected an integer, got 1.5
class AssetError : public std::runtime_error {
  public:
    AssetError(std::string file, std::string field, std::string detail)
        : std::runtime_error(format(file, field, detail)),
          file_(std::move(file)),
          field_(std::move(field)),
          detail_(std::move(detail)) {}

    const std::string& file() const { return file_; }
    // Empty when the fault is with the file as a whole.
    const std::string& field() const { return field_; }
    // The message without the file and field.
    const std::string& detail() const { return detail_; }

  private:
    static std::string format(const std::string& file, const std::string& field,
                              const std::string& detail) {
        if (field.empty()) {
            return file + ": " + detail;
        }
        return file + ": field \"" + field + "\": " + detail;
    }

    std::string file_;
    std::string field_;
    std::string detail_;
};

}  // namespace engine
