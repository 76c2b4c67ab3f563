/*
 * Damages the .json files of a folder in place, with one to maxEdits edits in a row. An edit reads
 * a file afresh, either spoils its text or changes one value of the parsed tree, and writes it
 * back, so a later edit can meet what an earlier one left. Every choice comes from Below, which
 * draws from one generator, so adding, removing or reordering a draw changes what a given seed
 * does from there on.
 */
#include "tests/fuzz/ContentMutator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace fuzz {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A number nlohmann cannot hold as it is (beyond a double, beyond 64 bits) is written as text: the node
// becomes this marker string and the dump has the marker replaced by the literal.
const std::string kLiteralMarker = "\x01literal\x01";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Every node of the tree with the pointer that reaches it, the root included.
void CollectNodes(json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  // Parents come before their children and the root comes first, so the list is never empty:
  // {"a":[1]} gives the empty pointer, /a and /a/0.
  out.push_back(at);
  if (node.is_object()) {
    for (auto& [key, child] : node.items()) CollectNodes(child, at / key, out);
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) CollectNodes(node[i], at / i, out);
  }
}

}  // namespace

std::vector<std::string> ContentMutator::Mutate(const fs::path& folder, int maxEdits) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no fixed order; without the sort the same seed could pick different
  // files.
  std::sort(files.begin(), files.end());
  std::vector<std::string> done;
  if (files.empty()) return done;
  const int edits = 1 + static_cast<int>(Below(static_cast<std::size_t>(std::max(1, maxEdits))));
  for (int i = 0; i < edits; ++i) {
    const fs::path& file = files[Below(files.size())];
    // An earlier edit may have deleted the file while the list still holds it; the turn is used
    // up, so fewer lines than edits can come back.
    if (!fs::exists(file)) continue;
    done.push_back(fs::relative(file, folder).string() + ": " + EditFile(file));
  }
  return done;
}

std::string ContentMutator::EditFile(const fs::path& file) {
  std::string text = ReadText(file);
  // One edit in sixteen damages the text itself; the rest edit one value of the parsed tree. Half of
  // those pick a number: most files refuse a value of the wrong kind at once, while a number in range
  // but extreme is what loads and then has to play.
  json doc = json::parse(text, nullptr, false);
  // Text that no longer parses, perhaps after an earlier edit, has no tree to edit and goes to
  // EditText without using a draw.
  if (doc.is_discarded() || Below(16) == 0) return EditText(file, std::move(text));
  std::vector<json::json_pointer> nodes, numbers;
  CollectNodes(doc, json::json_pointer(), nodes);
  for (const auto& at : nodes)
    if (doc[at].is_number()) numbers.push_back(at);
  const auto& pool = !numbers.empty() && Below(2) == 0 ? numbers : nodes;
  const json::json_pointer at = pool[Below(pool.size())];
  std::string literal;
  std::string what;
  json& node = doc[at];
  // The root has no parent to be removed from. Erasing leaves `node` dangling, so it must not be
  // used after this branch.
  if (Below(8) == 0 && at != json::json_pointer()) {
    // The node itself goes: a key removed, or an element taken out of its list.
    json& parent = doc[at.parent_pointer()];
    if (parent.is_object())
      parent.erase(at.back());
    else
      parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
    what = "removed";
  } else {
    what = EditValue(node, literal);
  }
  std::string out = doc.dump(1);
  if (!literal.empty()) {
    // The search uses the dumped form because dump escapes the marker's control characters;
    // replacing the quotes along with it leaves a bare number such as 1e400 in the file.
    const std::string quoted = json(kLiteralMarker).dump();
    if (auto pos = out.find(quoted); pos != std::string::npos) out.replace(pos, quoted.size(), literal);
  }
  WriteText(file, out);
  return (at.to_string().empty() ? "/" : at.to_string()) + " " + what;
}

std::string ContentMutator::EditText(const fs::path& file, std::string text) {
  switch (Below(5)) {
    case 0: {
      const std::size_t cut = Below(text.size() + 1);
      WriteText(file, text.substr(0, cut));
      return "cut to " + std::to_string(cut) + " bytes";
    }
    case 1: {
      const std::size_t at = Below(text.size() + 1);
      const char junk[] = {'{', '}', '[', ']', ',', ':', '"', 'x', '\0', '\n'};
      const char c = junk[Below(sizeof junk)];
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
      WriteText(file, text);
      return "byte " + std::to_string(static_cast<int>(c)) + " inserted at " + std::to_string(at);
    }
    case 2:
      WriteText(file, "");
      return "emptied";
    case 3:
      fs::remove(file);
      return "deleted";
    default:
      // Two objects or lists in a row do not parse as one document, so a later edit of this file
      // works on its text again.
      WriteText(file, text + text);
      return "written twice";
  }
}

// About four numbers in five go to EditNumber and two containers in three to EditContainer; the
// rest, and the other kinds, get a value from the switch, often of the wrong kind.
std::string ContentMutator::EditValue(json& value, std::string& literal) {
  if (value.is_number() && Below(5) != 0) return EditNumber(value, literal);
  if ((value.is_object() || value.is_array()) && Below(3) != 0) return EditContainer(value);
  switch (Below(7)) {
    case 0:
      value = "fuzz";
      return "set to a string";
    case 1:
      value = 7;
      return "set to 7";
    case 2:
      value = nullptr;
      return "set to null";
    case 3:
      value = true;
      return "set to true";
    case 4:
      value = json::object();
      return "set to {}";
    case 5:
      value = json::array();
      return "set to []";
    default:
      // A string stays a string here: "ab" becomes empty or "ababx".
      if (value.is_string()) {
        const std::string s = value.get<std::string>();
        value = Below(2) ? std::string() : s + s + "x";
        return "string changed";
      }
      value = 0;
      return "set to 0";
  }
}

std::string ContentMutator::EditNumber(json& value, std::string& literal) {
  const double was = value.get<double>();
  constexpr double kDoubles[] = {0.0,   -1.0,   1e-30,  -1e-30, 1e-45, 1e30,  -1e30, 1e39, -1e39,
                                 1e308, -1e308, 3.4e38, 1e10,   1e6,   0.001, -1e6,  2.5};
  constexpr std::int64_t kWholes[] = {0,
                                      -1,
                                      1,
                                      2147483647,
                                      2147483648LL,
                                      -2147483648LL,
                                      -2147483649LL,
                                      4294967296LL,
                                      std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min(),
                                      1000000,
                                      100};
  switch (Below(6)) {
    case 0: {
      const double d = kDoubles[Below(std::size(kDoubles))];
      value = d;
      return "number set to " + json(d).dump();
    }
    case 1: {
      const std::int64_t w = kWholes[Below(std::size(kWholes))];
      value = w;
      return "number set to " + std::to_string(w);
    }
    case 2: {
      const char* big[] = {
          "1e400", "-1e400", "18446744073709551616", "99999999999999999999999", "1e-400", "18446744073709551615"};
      // Only this case fills `literal`, which tells EditFile to swap the marker for the text after
      // the dump.
      literal = big[Below(std::size(big))];
      value = kLiteralMarker;
      return "number set to " + literal;
    }
    case 3:
      value = -was;
      return "number negated";
    case 4: {
      const double factor[] = {0.001, 0.1, 10.0, 1000.0, 1e6};
      const double f = factor[Below(std::size(factor))];
      // A whole number stays whole while the product fits 64 bits, with the fraction dropped: 5
      // scaled by 0.1 gives 0. The bound lies below the limit of about 9.22e18, past which the
      // cast is undefined.
      if (value.is_number_integer() && std::fabs(was * f) < 9e18)
        value = static_cast<std::int64_t>(was * f);
      else
        value = was * f;
      return "number scaled by " + json(f).dump();
    }
    default:
      value = "12";
      return "number set to the string \"12\"";
  }
}

std::string ContentMutator::EditContainer(json& value) {
  if (value.is_object()) {
    if (Below(2) == 0) {
      value["fuzzUnknownKey"] = 1;
      return "unknown key added";
    }
    value = json::object();
    return "object emptied";
  }
  switch (Below(4)) {
    case 0:
      value = json::array();
      return "list emptied";
    case 1: {
      // Appending to the list while iterating over it would invalidate the iterators, so the loop
      // reads from a copy: [1,2] becomes [1,2,1,2].
      const json copy = value;
      for (const auto& e : copy) value.push_back(e);
      return "list doubled";
    }
    case 2:
      if (!value.empty()) {
        const std::size_t i = Below(value.size());
        value.insert(value.begin() + static_cast<std::ptrdiff_t>(i), value[i]);
        return "element " + std::to_string(i) + " duplicated";
      }
      value.push_back(0);
      return "element added";
    default:
      if (value.size() > 1) {
        // `i` is drawn before `j`, and the two can be equal, which leaves the list as it was.
        const std::size_t i = Below(value.size()), j = Below(value.size());
        std::swap(value[i], value[j]);
        return "elements " + std::to_string(i) + " and " + std::to_string(j) + " swapped";
      }
      // With one element or none there is nothing to swap: [5] becomes [5,5] and an empty list
      // becomes [0].
      value.push_back(value.empty() ? json(0) : value[0]);
      return "element added";
  }
}

}  // namespace fuzz
