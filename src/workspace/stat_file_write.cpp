/*
 * Writes a table of numeric columns to an SPSS or Stata file through the readstat writer, whose
 * output bytes go to a ReplacingFileWriter through WriteBytes. StatFileNames turns the table's
 * names into ones the format accepts, and its result is the names argument of WriteStatFile.
 * WriteStatFile declares every column as a double variable with its own value label set, then
 * begins the file, inserts rows value by value and ends it. The first failure stops the write, and
 * a failure of the file itself is reported ahead of readstat's message.
 */
#include "workspace/stat_file_write.h"

#include <readstat.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>

#include "platform/text_file.h"
#include "session/word_rules.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The comparison ignores case. Dta uses the Stata list, and every other format uses the SPSS list.
bool IsReserved(const std::string& name, StatFormat format) {
  static const std::set<std::string> kSpss = {"all", "and", "by",  "eq", "ge", "gt",  "le",
                                              "lt",  "ne",  "not", "or", "to", "with"};
  static const std::set<std::string> kStata = {"_all", "_b",    "byte", "_coef", "_cons", "double", "float",
                                               "if",   "in",    "int",  "long",  "_n",    "_pi",    "_pred",
                                               "_rc",  "_skip", "strl", "using", "with"};
  const std::string lower = AsciiLower(name);
  return format == StatFormat::Dta ? kStata.count(lower) > 0 : kSpss.count(lower) > 0;
}

// Returns the full length on success and -1 on failure, which readstat counts as a write error;
// check in WriteStatFile then reports the file's own message.
ssize_t WriteBytes(const void* data, size_t length, void* context) {
  auto* file = static_cast<ReplacingFileWriter*>(context);
  return file->Write(std::string_view(static_cast<const char*>(data), length)) ? static_cast<ssize_t>(length) : -1;
}

// Stata label values are int32, so a value qualifies only if it is finite, whole and inside int32:
// 2 passes, but 2.5 and 3e9 do not.
bool IsWholeInt32(double value) {
  return std::isfinite(value) && value == std::floor(value) && value >= INT32_MIN && value <= INT32_MAX;
}

struct WriterDeleter {
  void operator()(readstat_writer_t* writer) const { readstat_writer_free(writer); }
};

}  // namespace

std::vector<std::string> StatFileNames(const std::vector<std::string>& names, StatFormat format) {
  // Stata names stop at 32 characters and SPSS names at 64.
  const std::size_t longest = format == StatFormat::Dta ? 32 : 64;
  std::vector<std::string> written;
  std::set<std::string> taken;  // lower case: both formats compare names without case
  for (const auto& name : names) {
    std::string clean;
    // Every byte other than an ASCII letter or digit becomes '_', so a two-byte UTF-8 letter
    // becomes two underscores.
    for (char c : name) clean.push_back(IsAsciiLetter(c) || (c >= '0' && c <= '9') ? c : '_');
    // A name that is empty or starts with a digit or '_' gets a leading v: 2x becomes v2x and an
    // empty name becomes v.
    if (clean.empty() || !IsAsciiLetter(clean.front())) clean.insert(0, "v");
    if (clean.size() > longest) clean.resize(longest);
    // A reserved word gets a trailing '_', cut first so that it still fits: by becomes by_.
    if (IsReserved(clean, format)) clean = clean.substr(0, longest - 1) + "_";
    std::string unique = clean;
    // Repeats, compared in lower case, get _2, _3 and so on, with the stem cut so the result fits
    // the length: Age followed by age gives Age and age_2.
    for (int k = 2; taken.count(AsciiLower(unique)) > 0; ++k) {
      const std::string suffix = "_" + std::to_string(k);
      unique = clean.substr(0, longest - suffix.size()) + suffix;
    }
    taken.insert(AsciiLower(unique));
    written.push_back(unique);
  }
  return written;
}

// names is indexed by column without a check, so it needs at least one entry per variable of the
// table.
std::optional<std::string> WriteStatFile(const DataTable& table, const std::vector<std::string>& names,
                                         StatFormat format, ReplacingFileWriter& file) {
  const bool stata = format == StatFormat::Dta;
  std::unique_ptr<readstat_writer_t, WriterDeleter> owner(readstat_writer_init());
  readstat_writer_t* writer = owner.get();
  readstat_set_data_writer(writer, WriteBytes);
  // Stata files are written as format version 118. Zsav differs from Sav only by its binary
  // compression.
  if (stata) readstat_writer_set_file_format_version(writer, 118);
  if (format == StatFormat::Zsav) readstat_writer_set_compression(writer, READSTAT_COMPRESS_BINARY);

  std::vector<readstat_variable_t*> variables;
  for (int v = 0; v < table.VarCount(); ++v) {
    readstat_variable_t* variable =
        readstat_add_variable(writer, names[static_cast<std::size_t>(v)].c_str(), READSTAT_TYPE_DOUBLE, 0);
    const ValueLabels& labels = table.LabelsOf(v);
    if (!labels.empty()) {
      // Each labelled column gets its own set, named by its 1-based position: column 0 uses
      // labels1.
      const std::string set_name = "labels" + std::to_string(v + 1);
      readstat_label_set_t* set =
          readstat_add_label_set(writer, stata ? READSTAT_TYPE_INT32 : READSTAT_TYPE_DOUBLE, set_name.c_str());
      for (const auto& label : labels) {
        // SPSS keeps every label as a double. Stata keeps only the labels that pass IsWholeInt32
        // and drops the rest.
        if (!stata)
          readstat_label_double_value(set, label.Value, label.Text.c_str());
        else if (IsWholeInt32(label.Value))
          readstat_label_int32_value(set, static_cast<std::int32_t>(label.Value), label.Text.c_str());
      }
      readstat_variable_set_label_set(variable, set);
    }
    variables.push_back(variable);
  }

  // A failure of the file is reported with its own message ahead of readstat's message.
  auto check = [&](readstat_error_t error) -> std::optional<std::string> {
    if (error == READSTAT_OK) return std::nullopt;
    if (file.Failed()) return file.Error();
    return std::string(readstat_error_message(error));
  };
  const long rows = table.ObsCount;
  if (auto failed = check(stata ? readstat_begin_writing_dta(writer, &file, rows)
                                : readstat_begin_writing_sav(writer, &file, rows)))
    return failed;
  for (int row = 0; row < table.ObsCount; ++row) {
    if (auto failed = check(readstat_begin_row(writer))) return failed;
    for (int v = 0; v < table.VarCount(); ++v) {
      const double value = table.Data[static_cast<std::size_t>(v)][static_cast<std::size_t>(row)];
      // NaN is written as missing in both formats. Infinities are written as missing only for
      // Stata; SPSS gets them as they are.
      const bool missing = std::isnan(value) || (stata && !std::isfinite(value));
      if (auto failed = check(missing ? readstat_insert_missing_value(writer, variables[v])
                                      : readstat_insert_double_value(writer, variables[v], value)))
        return failed;
    }
    if (auto failed = check(readstat_end_row(writer))) return failed;
  }
  return check(readstat_end_writing(writer));
}
