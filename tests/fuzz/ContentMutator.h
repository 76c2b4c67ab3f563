// Damage to a designer data folder, as a careless edit or a broken copy would leave it: values set to
// boundary numbers or of the wrong kind, keys removed or added, lists emptied or doubled, files cut short
// or no longer JSON. The same seed always does the same damage, so a bad case can be replayed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class ContentMutator {
 public:
  explicit ContentMutator(std::uint64_t seed) : random_(seed) {}

  // Applies one to `maxEdits` edits to the files of `folder` (a copy of the content folder) and returns a
  // line per edit saying what was done where.
  std::vector<std::string> Mutate(const std::filesystem::path& folder, int maxEdits = 3);

 private:
  std::string EditFile(const std::filesystem::path& file);
  std::string EditText(const std::filesystem::path& file, std::string text);
  std::string EditValue(nlohmann::json& value, std::string& literal);
  std::string EditNumber(nlohmann::json& value, std::string& literal);
  std::string EditContainer(nlohmann::json& value);
  std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(random_() % bound); }

  std::mt19937_64 random_;
};

}  // namespace fuzz
