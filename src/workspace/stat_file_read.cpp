/*
 * Turns the bytes of an SPSS, Stata or SAS file into named columns through the readstat parser.
 * ReadStatFile gives the parser I/O callbacks over a MemoryFile and three data callbacks that all
 * write into one Reading: OnVariable records each variable and the name of its label set, OnValue
 * fills values row by row, and OnValueLabel collects labels per set name. Only after the parse
 * succeeds are columns padded to the common row count, label sets attached by name and display
 * formats turned into date units. On a parse error the variables are dropped and only the message
 * is kept.
 */
#include "workspace/stat_file_read.h"

#include <readstat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "session/word_rules.h"

namespace {

// The parser reads the bytes already in memory: the file was read (and its failures reported)
// as every other import reads it.
struct MemoryFile {
  // The view does not own the bytes, so the caller's buffer must stay alive until ReadStatFile
  // returns.
  std::string_view bytes;
  // Offset of the next read; SeekMemory and ReadMemory keep it between 0 and the size of bytes.
  readstat_off_t position = 0;
};

// The path is ignored, since Parse passes an empty one; opening rewinds, so a parser that opens
// again starts at the first byte.
int OpenMemory(const char*, void* io) {
  static_cast<MemoryFile*>(io)->position = 0;
  return 0;
}

int CloseMemory(void*) { return 0; }

// The target comes from whence: SET takes offset as is, CUR adds the position and END adds the
// size, so offset -4 from END on 100 bytes gives 96. A target before the start or past the end
// returns -1 and leaves the position unchanged.
readstat_off_t SeekMemory(readstat_off_t offset, readstat_io_flags_t whence, void* io) {
  auto* file = static_cast<MemoryFile*>(io);
  const auto size = static_cast<readstat_off_t>(file->bytes.size());
  readstat_off_t target = offset;
  if (whence == READSTAT_SEEK_CUR) target += file->position;
  if (whence == READSTAT_SEEK_END) target += size;
  if (target < 0 || target > size) return -1;
  file->position = target;
  return target;
}

// Copies at most what is left after the position. At the end it copies 0 bytes and returns 0,
// which marks end of file. Because the position never passes the size, left cannot wrap around.
ssize_t ReadMemory(void* buffer, size_t count, void* io) {
  auto* file = static_cast<MemoryFile*>(io);
  const auto left = file->bytes.size() - static_cast<std::size_t>(file->position);
  const std::size_t copied = std::min(count, left);
  std::memcpy(buffer, file->bytes.data() + file->position, copied);
  file->position += static_cast<readstat_off_t>(copied);
  return static_cast<ssize_t>(copied);
}

// No progress is reported; the update handler only answers success.
readstat_error_t UpdateMemory(long, readstat_progress_handler, void*, void*) { return READSTAT_OK; }

// State for one parse, reached by every data callback through the context pointer.
struct Reading {
  StatFileContents contents;
  std::vector<std::string> label_sets;  // per variable, the name of its value label set
  // Labels are gathered by set name, apart from the variables that use them, and matched to
  // variables only after the parse, so one set can serve several variables.
  std::map<std::string, ValueLabels> sets;
  std::vector<int> indices;  // per file variable index, its place in contents (-1: none)
};

// The unit of a date or time variable, from its display format; empty for other variables.
std::string DateUnit(std::string format, StatFormat file) {
  // Matching ignores case because the format is upper-cased first. For Stata a leading % and a
  // left-align - are dropped, so %-tdCCYY is read as TDCCYY and counts days; both the td form and
  // the bare d form count days.
  format = AsciiUpper(format);
  if (file == StatFormat::Dta) {
    std::string_view f = format;
    if (!f.empty() && f.front() == '%') f.remove_prefix(1);
    if (!f.empty() && f.front() == '-') f.remove_prefix(1);
    if (f.starts_with("TD") || f.starts_with("D")) return "days since 1 January 1960";
    if (f.starts_with("TC")) return "milliseconds since 1 January 1960";
    if (f.starts_with("TW")) return "weeks since the first week of 1960";
    if (f.starts_with("TM")) return "months since January 1960";
    if (f.starts_with("TQ")) return "quarters since the first quarter of 1960";
    if (f.starts_with("TH")) return "half-years since the first half of 1960";
    if (f.starts_with("TY")) return "calendar years";
    return "";
  }
  // The width and decimals end the name: DATE11, MMDDYY10., E8601DA10.
  const std::string name = format.substr(0, format.find_last_not_of("0123456789.") + 1);
  // Stripping the trailing digits and dots keeps the name up to its last letter: E8601DA10.
  // becomes E8601DA and MMDDYY10. becomes MMDDYY. The lookups below match exactly, so DATETIME20.
  // lands in the seconds list and never in the DATE entry of the day list.
  if (file == StatFormat::Sas7bdat || file == StatFormat::Xpt) {
    static const char* const kDays[] = {"DATE",    "DDMMYY",  "MMDDYY", "YYMMDD",   "JULIAN",
                                        "MONYY",   "YYMON",   "YYQ",    "WEEKDATE", "WORDDATE",
                                        "E8601DA", "B8601DA", "NLDATE", "YYMMDDN",  "DDMMYYN"};
    static const char* const kSeconds[] = {"DATETIME", "E8601DT", "B8601DT", "DATEAMPM", "NLDATM"};
    static const char* const kTimes[] = {"TIME", "HHMM", "TOD", "E8601TM", "B8601TM", "HOUR", "MMSS"};
    for (const char* f : kSeconds)
      if (name == f) return "seconds since 1 January 1960";
    for (const char* f : kTimes)
      if (name == f) return "seconds since midnight";
    for (const char* f : kDays)
      if (name == f) return "days since 1 January 1960";
    return "";
  }
  // Every format not handled above is read with SPSS rules: its date formats count seconds from 14
  // October 1582, and its duration formats count plain seconds.
  static const char* const kSpssDates[] = {"DATE", "ADATE", "EDATE", "SDATE",    "JDATE",
                                           "QYR",  "MOYR",  "WKYR",  "DATETIME", "YMDHMS"};
  for (const char* f : kSpssDates)
    if (name == f) return "seconds since 14 October 1582";
  if (name == "TIME" || name == "DTIME" || name == "MTIME") return "seconds";
  return "";
}

// Runs once per variable, before any of its values. It records where the variable sits in contents
// because OnValue later finds a variable only by its file index. A negative index aborts the
// parse. For a numeric variable the raw display format is kept in DateUnit until ReadStatFile
// turns it into a unit.
int OnVariable(int index, readstat_variable_t* variable, const char* label_set, void* context) {
  auto* reading = static_cast<Reading*>(context);
  if (index < 0) return READSTAT_HANDLER_ABORT;
  StatVariable read;
  read.Name = readstat_variable_get_name(variable);
  read.IsText = readstat_variable_get_type_class(variable) == READSTAT_TYPE_CLASS_STRING;
  const char* format = readstat_variable_get_format(variable);
  if (!read.IsText && format != nullptr) read.DateUnit = format;  // turned into a unit at the end
  // For example index 3 with indices of size 1 grows it to 4; entries 1 and 2 stay -1 until their
  // variables arrive.
  if (static_cast<std::size_t>(index) >= reading->indices.size()) reading->indices.resize(index + 1, -1);
  reading->indices[index] = static_cast<int>(reading->contents.Variables.size());
  reading->contents.Variables.push_back(std::move(read));
  // label_sets stays parallel to Variables, one entry per pushed variable, with an empty name when
  // the variable has no set.
  reading->label_sets.emplace_back(label_set != nullptr ? label_set : "");
  return READSTAT_HANDLER_OK;
}

// Widens every numeric storage type to double; a string or any other type gives kMissing.
double NumberOf(readstat_value_t value) {
  switch (readstat_value_type(value)) {
    case READSTAT_TYPE_INT8:
      return readstat_int8_value(value);
    case READSTAT_TYPE_INT16:
      return readstat_int16_value(value);
    case READSTAT_TYPE_INT32:
      return readstat_int32_value(value);
    case READSTAT_TYPE_FLOAT:
      return readstat_float_value(value);
    case READSTAT_TYPE_DOUBLE:
      return readstat_double_value(value);
    default:
      return kMissing;
  }
}

// Aborts on a row or on a variable that OnVariable never recorded. Rows becomes the highest row
// seen plus one, and each column grows here only as far as its own rows reach; ReadStatFile pads
// the shorter ones at the end. A value that readstat reports as missing becomes kMissing, or an
// empty text.
int OnValue(int row, readstat_variable_t* variable, readstat_value_t value, void* context) {
  auto* reading = static_cast<Reading*>(context);
  const int index = readstat_variable_get_index(variable);
  if (row < 0 || index < 0 || static_cast<std::size_t>(index) >= reading->indices.size() || reading->indices[index] < 0)
    return READSTAT_HANDLER_ABORT;
  StatVariable& read = reading->contents.Variables[reading->indices[index]];
  reading->contents.Rows = std::max(reading->contents.Rows, row + 1);
  const auto at = static_cast<std::size_t>(row);
  const bool missing = readstat_value_is_missing(value, variable) != 0;
  if (read.IsText) {
    if (read.Texts.size() <= at) read.Texts.resize(at + 1);
    const char* text = missing ? nullptr : readstat_string_value(value);
    // A null string pointer also gives an empty text; other texts pass through TrimControl.
    read.Texts[at] = text != nullptr ? std::string(TrimControl(text)) : std::string();
  } else {
    // Rows skipped for this variable are filled with kMissing, not 0.
    if (read.Values.size() <= at) read.Values.resize(at + 1, kMissing);
    read.Values[at] = missing ? kMissing : NumberOf(value);
  }
  return READSTAT_HANDLER_OK;
}

int OnValueLabel(const char* set, readstat_value_t value, const char* label, void* context) {
  auto* reading = static_cast<Reading*>(context);
  // Labels of texts and of Stata's lettered missing values have no number to stand beside.
  if (set == nullptr || label == nullptr || readstat_value_type_class(value) != READSTAT_TYPE_CLASS_NUMERIC ||
      readstat_value_is_tagged_missing(value) || readstat_value_is_system_missing(value))
    return READSTAT_HANDLER_OK;
  const double number = NumberOf(value);
  // A NaN or infinite number, including kMissing from an unknown type, gets no label.
  if (std::isfinite(number)) PutLabel(reading->sets[set], number, label);
  return READSTAT_HANDLER_OK;
}

// Sav and Zsav share one parser. The empty path is enough because OpenMemory ignores it. None
// reports an unsupported-format error without parsing.
readstat_error_t Parse(readstat_parser_t* parser, StatFormat format, Reading& reading) {
  switch (format) {
    case StatFormat::Sav:
    case StatFormat::Zsav:
      return readstat_parse_sav(parser, "", &reading);
    case StatFormat::Por:
      return readstat_parse_por(parser, "", &reading);
    case StatFormat::Dta:
      return readstat_parse_dta(parser, "", &reading);
    case StatFormat::Sas7bdat:
      return readstat_parse_sas7bdat(parser, "", &reading);
    case StatFormat::Xpt:
      return readstat_parse_xport(parser, "", &reading);
    case StatFormat::None:
      break;
  }
  return READSTAT_ERROR_UNSUPPORTED_FILE_FORMAT_VERSION;
}

}  // namespace

// The parser is freed right after Parse and before the results are checked, so it is released on
// both the success and the error path.
StatFileContents ReadStatFile(std::string_view bytes, StatFormat format) {
  Reading reading;
  MemoryFile file{bytes};
  readstat_parser_t* parser = readstat_parser_init();
  readstat_set_open_handler(parser, OpenMemory);
  readstat_set_close_handler(parser, CloseMemory);
  readstat_set_seek_handler(parser, SeekMemory);
  readstat_set_read_handler(parser, ReadMemory);
  readstat_set_update_handler(parser, UpdateMemory);
  readstat_set_io_ctx(parser, &file);
  readstat_set_variable_handler(parser, OnVariable);
  readstat_set_value_handler(parser, OnValue);
  readstat_set_value_label_handler(parser, OnValueLabel);
  const readstat_error_t error = Parse(parser, format, reading);
  readstat_parser_free(parser);

  StatFileContents& contents = reading.contents;
  // On failure the partly read variables are discarded so that callers never see half a table;
  // Error then holds readstat's message.
  if (error != READSTAT_OK) {
    contents.Variables.clear();
    contents.Error = readstat_error_message(error);
    return contents;
  }
  // Padding makes every column exactly Rows long, as the header promises: a text column whose last
  // value sat in row 7 of 10 gets three more empty texts.
  const auto rows = static_cast<std::size_t>(contents.Rows);
  for (std::size_t v = 0; v < contents.Variables.size(); ++v) {
    StatVariable& read = contents.Variables[v];
    if (read.IsText) {
      read.Texts.resize(rows);
    } else {
      read.Values.resize(rows, kMissing);
      // A variable whose set name matches no collected set keeps no labels.
      if (const auto set = reading.sets.find(reading.label_sets[v]); set != reading.sets.end())
        read.Labels = set->second;
      // Text variables keep an empty DateUnit; only numeric ones have their stored format turned
      // into a unit here.
      read.DateUnit = DateUnit(read.DateUnit, format);
    }
  }
  return contents;
}
