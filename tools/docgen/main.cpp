// The catalogue's texts in, what the package tells the system out: the manual pages of ledcalc
// and ledcalc-cli (roff, either language), the companion's bash completion, the desktop entry, the
// configuration's MIME type and the AppStream metainfo, each in both languages. The companion's
// page and completion are read from its own --help text, so neither can say what --help does not.
//   ledcalc-docgen man ledcalc|ledcalc-cli ru|en OUT     the page into OUT
//   ledcalc-docgen completion OUT                        the bash completion into OUT
//   ledcalc-docgen desktop OUT | mime OUT                the desktop entry, the MIME type
//   ledcalc-docgen metainfo ID VERSION DATE SCREENSHOT OUT
// A --help text whose layout it cannot read ends it with status 1 and a line that says where.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "design/divider_search.h"
#include "design/series.h"
#include "elements/board.h"
#include "front/plot_svg.h"
#include "shell/config_format.h"
#include "shell/control_table.h"
#include "text/texts.h"

namespace {

using ledcalc::text::Language;
using ledcalc::text::Text;
namespace text = ledcalc::text;
// Metainfo and MIME texts are escaped as the report's markup is.
using ledcalc::front::htmlEscaped;

// Where --help puts an option's description: the column after its name and value.
constexpr std::size_t kDescriptionColumn = 23;

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "ledcalc-docgen: " << why << '\n';
  std::exit(1);
}

std::string_view say(Text id, Language language) {
  return text::utf8(id, language);
}

std::vector<std::string> linesOf(std::string_view s) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= s.size()) {
    const auto end = s.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < s.size()) lines.emplace_back(s.substr(start));
      break;
    }
    lines.emplace_back(s.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Code points, not bytes: the Russian text lines up by letters.
std::size_t width(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::size_t byteOfColumn(std::string_view s, std::size_t column) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((s[i] & 0xC0) != 0x80 && seen++ == column) return i;
  return s.size();
}

std::size_t indentOf(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos ? s.size() : s.find_first_not_of(' ');
}

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// --help read as what a manual page shows.
struct Option {
  std::string term;                 // "--print inputs", "--threshold N=TEXT"
  std::vector<std::string> detail;  // its description's lines, trimmed
  bool nested = false;              // an option of the option above it
};
struct Block {
  std::vector<std::string> lines;  // a paragraph, or the heading above options
  std::vector<Option> options;     // empty for a plain paragraph
};
struct Help {
  std::vector<std::string> synopsis;  // the usage lines after "Usage: "
  std::vector<Block> blocks;
};

Help readHelp(std::string_view usage) {
  const auto lines = linesOf(usage);
  Help help;
  std::size_t i = 0;
  for (; i < lines.size() && !lines[i].empty(); ++i) help.synopsis.push_back(lines[i]);
  if (help.synopsis.empty()) fail("--help opens with no usage line");
  const auto colon = help.synopsis[0].find(": ");
  if (colon == std::string::npos) fail("the usage line has no \"Usage: \"");
  help.synopsis[0].erase(0, colon + 2);
  // The lines below the first line up under the first option, whatever --help's own margin.
  const std::size_t name = help.synopsis[0].find(' ');
  if (name == std::string::npos) fail("the usage line names no program");
  for (std::size_t k = 1; k < help.synopsis.size(); ++k)
    help.synopsis[k] = std::string(name + 1, ' ') + trimmed(help.synopsis[k]);

  Block block;
  auto close = [&] {
    if (!block.lines.empty() || !block.options.empty()) help.blocks.push_back(std::move(block));
    block = {};
  };
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) {
      close();
      continue;
    }
    const std::size_t indent = indentOf(line);
    if (indent == 0) {
      if (!block.options.empty()) close();
      block.lines.push_back(line);
    } else if (line.compare(indent, 2, "--") == 0 && indent < kDescriptionColumn) {
      // The description starts at its column after a name and its value ("--vref-tolerance PCT
      // tolerance"), or after a gap; a term that reaches the column stands alone
      // ("--resistor-tolerance PCT"), its description below it.
      std::size_t at = byteOfColumn(line, kDescriptionColumn);
      const std::string before = trimmed(line.substr(0, at));
      const bool gap = at >= 2 && line[at - 1] == ' ' && line[at - 2] == ' ';
      if (at < line.size() &&
          (line[at - 1] != ' ' || (!gap && before.find(' ') == std::string::npos)))
        at = line.size();
      Option option{trimmed(line.substr(0, at)), {}, indent > 2};
      if (std::count(option.term.begin(), option.term.end(), ' ') > 1)
        fail("the option line \"" + line + "\" starts its description off the column");
      if (at < line.size()) option.detail.push_back(trimmed(line.substr(at)));
      block.options.push_back(std::move(option));
    } else if (!block.options.empty() && width(line.substr(0, indent)) == kDescriptionColumn) {
      block.options.back().detail.push_back(trimmed(line));
    } else {
      fail("a line --help lays out in no known way: \"" + line + "\"");
    }
  }
  close();
  return help;
}

std::vector<std::string> optionNames(const Help& help) {
  std::vector<std::string> names;
  for (const auto& block : help.blocks)
    for (const auto& option : block.options) {
      const std::string name = option.term.substr(0, option.term.find(' '));
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  return names;
}

// ---- roff ----

// Plain text to roff: a backslash printed as one, a minus as a minus (the options are typed
// as written), a line that would read as a request guarded, and every letter past ASCII named
// (\[u0436]), so the page reads the same whatever input encoding groff assumes.
std::string roff(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      unsigned point = c & (0x3F >> more);
      for (int k = 0; k < more && i + 1 < s.size(); ++k)
        point = (point << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F);
      char name[16];
      std::snprintf(name, sizeof name, "\\[u%04X]", point);
      out += name;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

bool isPlaceholder(std::string_view word) {
  // PATH, ПУТЬ, N=TEXT: a value the reader supplies, in capitals.
  bool letter = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c >= 'a' && c <= 'z') return false;
    if (c >= 'A' && c <= 'Z') letter = true;
    // Cyrillic small letters: U+0430..U+044F, U+0451.
    if (c == 0xD0 && i + 1 < word.size()) {
      const auto n = static_cast<unsigned char>(word[i + 1]);
      if (n >= 0xB0) return false;
      letter = true;
    }
    if (c == 0xD1) return false;
  }
  return letter;
}

// "--threshold N=TEXT": names bold, values to supply italic.
std::string roffTerm(std::string_view term) {
  std::string out;
  std::istringstream words{std::string(term)};
  std::string word;
  while (words >> word) {
    if (!out.empty()) out += ' ';
    out += (isPlaceholder(word) ? "\\fI" : "\\fB") + roff(word) + "\\fR";
  }
  return out;
}

void paragraphs(std::ostream& out, std::string_view s) {
  bool first = true;
  for (const auto& line : linesOf(s)) {
    if (line.empty()) {
      first = true;
      continue;
    }
    if (first) out << ".PP\n";
    out << roff(line) << '\n';
    first = false;
  }
}

std::string upper(std::string_view program) {
  std::string s(program);
  std::transform(s.begin(), s.end(), s.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return s;
}

void header(std::ostream& out, std::string_view program, std::string_view summary,
            Language language) {
  out << ".\\\" Made by ledcalc-docgen from ledcalc's catalogue; edit the texts there.\n"
      << ".TH " << roff(upper(program)) << " 1 \"\" \"ledcalc " LEDCALC_VERSION "\" \"ledcalc\"\n"
      << ".SH " << roff(say(Text::ManSectionName, language)) << '\n'
      << roff(program) << " \\- " << roff(summary) << '\n';
}

void section(std::ostream& out, Text heading, Language language) {
  const auto words = say(heading, language);
  const char* quote = words.find(' ') == std::string_view::npos ? "" : "\"";
  out << ".SH " << quote << roff(words) << quote << '\n';
}

// Examples: a description line, then its commands.
void examples(std::ostream& out, Text id, Language language) {
  section(out, Text::ManSectionExamples, language);
  bool described = false;
  for (const auto& line : linesOf(say(id, language))) {
    if (line.empty()) {
      described = false;
    } else if (!described) {
      out << ".PP\n" << roff(line) << '\n';
      described = true;
    } else {
      out << ".PP\n.RS 4\n.EX\n" << roff(line) << "\n.EE\n.RE\n";
    }
  }
}

void files(std::ostream& out, Language language, bool withPage) {
  section(out, Text::ManSectionFiles, language);
  out << ".TP\n\\fI*." << roff(ledcalc::shell::kConfigSuffix) << "\\fR\n"
      << roff(say(Text::ManFileConfig, language)) << '\n'
      << ".TP\n\\fI*.hex\\fR\n"
      << roff(say(Text::ManFileFirmware, language)) << '\n';
  if (withPage)
    out << ".TP\n\\fI/usr/share/ledcalc/ledcalc.html\\fR\n"
        << roff(say(Text::ManFilePage, language)) << '\n';
}

void cliPage(std::ostream& out, Language language) {
  const Help help = readHelp(say(Text::CliUsage, language));
  const std::string_view lead = say(Text::ManExitStatusLead, language);
  header(out, "ledcalc-cli", say(Text::ManCliSummary, language), language);

  section(out, Text::ManSectionSynopsis, language);
  out << ".nf\n";
  for (std::size_t k = 0; k < help.synopsis.size(); ++k) {
    std::string line = roff(help.synopsis[k]);
    if (k == 0) {
      const auto space = line.find(' ');
      line = "\\fB" + line.substr(0, space) + "\\fR" + line.substr(space);
    }
    out << line << '\n';
  }
  out << ".fi\n";

  // Paragraphs first (before the options and after), then the options with their headings,
  // then the exit status paragraph.
  const Block* exitStatus = nullptr;
  section(out, Text::ManSectionDescription, language);
  for (const auto& block : help.blocks) {
    if (!block.options.empty()) continue;
    if (block.lines.front().starts_with(lead)) {
      exitStatus = &block;
      continue;
    }
    out << ".PP\n";
    for (const auto& line : block.lines) out << roff(line) << '\n';
  }
  if (exitStatus == nullptr)
    fail("--help has no paragraph that starts \"" + std::string(lead) + '"');

  section(out, Text::ManSectionOptions, language);
  for (const auto& block : help.blocks) {
    if (block.options.empty()) continue;
    if (block.lines.size() == 1 && block.lines[0].ends_with(':')) {
      out << ".SS \"" << roff(block.lines[0].substr(0, block.lines[0].size() - 1)) << "\"\n";
    } else if (!block.lines.empty()) {
      out << ".PP\n";
      for (const auto& line : block.lines) out << roff(line) << '\n';
    }
    bool nested = false;
    for (const auto& option : block.options) {
      if (option.nested != nested) out << (option.nested ? ".RS\n" : ".RE\n");
      nested = option.nested;
      out << ".TP\n" << roffTerm(option.term) << '\n';
      for (const auto& line : option.detail) out << roff(line) << '\n';
    }
    if (nested) out << ".RE\n";
  }

  section(out, Text::ManSectionExitStatus, language);
  out << ".PP\n";
  for (std::size_t k = 0; k < exitStatus->lines.size(); ++k)
    out << roff(k == 0 ? std::string_view(exitStatus->lines[0]).substr(lead.size())
                       : std::string_view(exitStatus->lines[k]))
        << '\n';

  files(out, language, false);
  examples(out, Text::ManCliExamples, language);
  section(out, Text::ManSectionSeeAlso, language);
  out << ".BR ledcalc (1)\n";
}

void guiPage(std::ostream& out, Language language) {
  header(out, "ledcalc", say(Text::ManGuiSummary, language), language);
  section(out, Text::ManSectionSynopsis, language);
  out << ".nf\n" << roffTerm(say(Text::ManGuiSynopsis, language)) << "\n.fi\n";
  section(out, Text::ManSectionDescription, language);
  paragraphs(out, say(Text::ManGuiDescription, language));
  section(out, Text::ManSectionOptions, language);
  out << ".TP\n\\fI" << roff(say(Text::ManGuiFileTerm, language)) << "\\fR\n"
      << roff(say(Text::ManGuiFileOption, language)) << "\n"
      << ".TP\n\\fB/ih\\fR\n"
      << roff(say(Text::ManGuiInfoOption, language)) << '\n';
  section(out, Text::ManSectionExitStatus, language);
  paragraphs(out, say(Text::ManGuiExitStatus, language));
  files(out, language, true);
  examples(out, Text::ManGuiExamples, language);
  section(out, Text::ManSectionSeeAlso, language);
  out << ".BR ledcalc\\-cli (1)\n";
}

// ---- bash completion ----

// The suffix offered first where an option asks for a file; any file is still taken.
struct FileOption {
  const char* option;
  const char* suffix;
};
constexpr std::array<FileOption, 8> kFileOptions = {{
    {"--load-config", ledcalc::shell::kConfigSuffix},
    {"--save-config", ledcalc::shell::kConfigSuffix},
    {"--import-firmware", "hex"},
    {"--compare-firmware", "hex"},
    {"--patch-firmware", "hex"},
    {"--firmware-out", "hex"},
    {"--hex-file", "hex"},
    {"--report", "html"},
}};

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

void completion(std::ostream& out) {
  const Help english = readHelp(say(Text::CliUsage, Language::English));
  const Help russian = readHelp(say(Text::CliUsage, Language::Russian));
  const auto names = optionNames(english);
  if (names != optionNames(russian)) fail("--help names other options in Russian than in English");

  // What each option takes, read off its English term: "--print WHAT" lists its values.
  std::vector<std::string> prints, paths, plain, valued;
  for (const auto& block : english.blocks)
    for (const auto& option : block.options) {
      const auto space = option.term.find(' ');
      const std::string name = option.term.substr(0, space);
      const std::string value = space == std::string::npos ? "" : option.term.substr(space + 1);
      if (name == "--print") {
        prints.push_back(value);
        continue;
      }
      auto& into = value.empty() ? plain : (value == "PATH" || value == "OUT") ? paths : valued;
      if (std::find(into.begin(), into.end(), name) == into.end()) into.push_back(name);
    }
  for (const auto& f : kFileOptions)
    if (std::find(paths.begin(), paths.end(), f.option) == paths.end())
      fail(std::string(f.option) + " takes no PATH in --help");
  if (prints.empty()) fail("--help lists no --print values");

  std::vector<std::string> filters;
  const auto items =
      ledcalc::shell::kControlRows[ledcalc::shell::control::filterCombo.row].content.literal;
  for (std::size_t n = 0;
       n <= static_cast<std::size_t>(std::count(items.begin(), items.end(), '|')); ++n)
    filters.push_back(std::to_string(n));
  std::vector<std::string> rules, series, leds;
  for (const auto& rule : ledcalc::design::kSeriesRules)
    rules.push_back(std::string(rule.name) + ":");
  for (const auto& s : ledcalc::design::kESeries) series.push_back(s.name);
  for (int n = 1; n <= ledcalc::design::kLeds; ++n) leds.push_back(std::to_string(n) + "=");

  // Values offered per option; the rest of the valued options take a number or a text.
  struct Values {
    const char* option;
    std::vector<std::string> words;
  };
  const std::vector<Values> values = {
      {"--print", prints},          {"--filter", filters},         {"--language", {"ru", "en"}},
      {"--fill-thresholds", rules}, {"--suggest-divider", series}, {"--threshold", leds},
  };
  for (const auto& v : values)
    if (std::find(names.begin(), names.end(), v.option) == names.end())
      fail(std::string(v.option) + " is not in --help");

  out << "# bash completion for ledcalc-cli; made by ledcalc-docgen from ledcalc-cli --help.\n"
      << "_ledcalc_cli_files() {\n"
      << "  # The files with the suffix, and folders, where any file has it; else every file.\n"
      << "  local cur=$1 suffix=$2 f with=0\n"
      << "  local -a found=()\n"
      << "  compopt -o filenames 2>/dev/null\n"
      << "  while IFS= read -r f; do\n"
      << "    if [[ -n $suffix && ${f,,} == *.\"$suffix\" && ! -d $f ]]; then\n"
      << "      found+=(\"$f\")\n"
      << "      with=1\n"
      << "    elif [[ -d $f ]]; then\n"
      << "      found+=(\"$f\")\n"
      << "    fi\n"
      << "  done < <(compgen -f -- \"$cur\")\n"
      << "  if [[ $with -eq 0 ]]; then mapfile -t found < <(compgen -f -- \"$cur\"); fi\n"
      << "  COMPREPLY=(\"${found[@]}\")\n"
      << "}\n"
      << "_ledcalc_cli() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
      << "  [[ $COMP_CWORD -gt 0 ]] && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      << "  COMPREPLY=()\n"
      << "  case $prev in\n";
  for (const auto& v : values)
    out << "    " << v.option << ")\n      mapfile -t COMPREPLY < <(compgen -W '" << joined(v.words)
        << "' -- \"$cur\")\n"
        << (std::string_view(v.option) == "--fill-thresholds" ||
                    std::string_view(v.option) == "--threshold"
                ? "      compopt -o nospace 2>/dev/null\n"
                : "")
        << "      return ;;\n";
  for (const auto& f : kFileOptions)
    out << "    " << f.option << ")\n      _ledcalc_cli_files \"$cur\" " << f.suffix
        << "\n      return ;;\n";
  std::vector<std::string> anyFile;
  for (const auto& p : paths)
    if (std::none_of(kFileOptions.begin(), kFileOptions.end(),
                     [&](const FileOption& f) { return p == f.option; }))
      anyFile.push_back(p);
  if (!anyFile.empty()) {
    std::string alternatives;
    for (const auto& p : anyFile) alternatives += (alternatives.empty() ? "" : "|") + p;
    out << "    " << alternatives << ")\n      _ledcalc_cli_files \"$cur\" ''\n      return ;;\n";
  }
  std::vector<std::string> free;
  for (const auto& v : valued)
    if (std::none_of(values.begin(), values.end(), [&](const Values& x) { return v == x.option; }))
      free.push_back(v);
  if (!free.empty()) {
    std::string alternatives;
    for (const auto& p : free) alternatives += (alternatives.empty() ? "" : "|") + p;
    out << "    " << alternatives << ")\n      return ;;\n";
  }
  out << "  esac\n"
      << "  mapfile -t COMPREPLY < <(compgen -W '" << joined(names) << "' -- \"$cur\")\n"
      << "}\n"
      << "complete -F _ledcalc_cli ledcalc-cli\n";
}

// ---- the desktop ----

constexpr std::string_view kConfigType = "application/x-ledcalc-configuration";

void desktopEntry(std::ostream& out) {
  auto both = [&](std::string_view key, Text id) {
    out << key << '=' << say(id, Language::English) << '\n'
        << key << "[ru]=" << say(id, Language::Russian) << '\n';
  };
  out << "[Desktop Entry]\nType=Application\n";
  both("Name", Text::DesktopName);
  both("GenericName", Text::DesktopGenericName);
  both("Comment", Text::DesktopComment);
  out << "Exec=ledcalc %f\nIcon=ledcalc\nMimeType=" << kConfigType << ";\n"
      << "Categories=Utility;Electronics;Engineering;\n";
  both("Keywords", Text::DesktopKeywords);
  out << "Terminal=false\n";
}

// An element in English, then in Russian.
void xmlBoth(std::ostream& out, std::string_view indent, std::string_view tag, Text id) {
  out << indent << '<' << tag << '>' << htmlEscaped(say(id, Language::English)) << "</" << tag
      << ">\n"
      << indent << '<' << tag << " xml:lang=\"ru\">" << htmlEscaped(say(id, Language::Russian))
      << "</" << tag << ">\n";
}

void mimeType(std::ostream& out) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      << "  <mime-type type=\"" << kConfigType << "\">\n";
  xmlBoth(out, "    ", "comment", Text::MimeConfigComment);
  out << "    <sub-class-of type=\"application/json\"/>\n"
      << "    <icon name=\"ledcalc\"/>\n"
      << "    <glob pattern=\"*." << ledcalc::shell::kConfigSuffix << "\"/>\n"
      << "  </mime-type>\n</mime-info>\n";
}

void metainfo(std::ostream& out, std::string_view id, std::string_view version,
              std::string_view date, std::string_view screenshot) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<component type=\"desktop-application\">\n"
      << "  <id>" << htmlEscaped(id)
      << "</id>\n"
      // The metainfo alone, so software centres may gather it; the program's terms are its own.
      << "  <metadata_license>FSFAP</metadata_license>\n"
      << "  <project_license>LicenseRef-proprietary</project_license>\n";
  xmlBoth(out, "  ", "name", Text::DesktopName);
  xmlBoth(out, "  ", "summary", Text::ManGuiSummary);
  out << "  <developer_name>ledcalc developers</developer_name>\n  <description>\n";
  const auto english = linesOf(say(Text::MetainfoDescription, Language::English));
  const auto russian = linesOf(say(Text::MetainfoDescription, Language::Russian));
  auto paragraphsOf = [](const std::vector<std::string>& lines) {
    std::vector<std::string> ps;
    for (const auto& line : lines)
      if (!line.empty()) ps.push_back(line);
    return ps;
  };
  const auto en = paragraphsOf(english), ru = paragraphsOf(russian);
  if (en.size() != ru.size()) fail("the metainfo's description has other paragraphs in Russian");
  for (std::size_t k = 0; k < en.size(); ++k)
    out << "    <p>" << htmlEscaped(en[k]) << "</p>\n    <p xml:lang=\"ru\">" << htmlEscaped(ru[k])
        << "</p>\n";
  out << "  </description>\n"
      << "  <launchable type=\"desktop-id\">ledcalc.desktop</launchable>\n"
      << "  <provides>\n    <binary>ledcalc</binary>\n    <binary>ledcalc-cli</binary>\n"
      << "    <mediatype>" << kConfigType << "</mediatype>\n  </provides>\n"
      << "  <categories>\n    <category>Utility</category>\n"
      << "    <category>Electronics</category>\n    <category>Engineering</category>\n"
      << "  </categories>\n"
      << "  <screenshots>\n    <screenshot type=\"default\">\n";
  xmlBoth(out, "      ", "caption", Text::MetainfoScreenshotCaption);
  out << "      <image>" << htmlEscaped(screenshot)
      << "</image>\n    </screenshot>\n  </screenshots>\n"
      << "  <releases>\n    <release version=\"" << htmlEscaped(version) << "\" date=\""
      << htmlEscaped(date) << "\"/>\n  </releases>\n"
      << "  <content_rating type=\"oars-1.1\"/>\n</component>\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::ostringstream out;
  if (args.size() == 2 && args[0] == "completion") {
    completion(out);
  } else if (args.size() == 2 && args[0] == "desktop") {
    desktopEntry(out);
  } else if (args.size() == 2 && args[0] == "mime") {
    mimeType(out);
  } else if (args.size() == 6 && args[0] == "metainfo") {
    metainfo(out, args[1], args[2], args[3], args[4]);
  } else if (args.size() == 4 && args[0] == "man" && (args[2] == "ru" || args[2] == "en") &&
             (args[1] == "ledcalc-cli" || args[1] == "ledcalc")) {
    const Language language = args[2] == "en" ? Language::English : Language::Russian;
    if (args[1] == "ledcalc-cli")
      cliPage(out, language);
    else
      guiPage(out, language);
  } else {
    std::cerr << "usage: ledcalc-docgen man ledcalc|ledcalc-cli ru|en OUT\n"
                 "       ledcalc-docgen completion OUT | desktop OUT | mime OUT\n"
                 "       ledcalc-docgen metainfo ID VERSION DATE SCREENSHOT OUT\n";
    return 2;
  }
  const std::string path(args.back());
  std::ofstream file(path, std::ios::binary);
  file << out.str();
  file.close();
  if (!file) fail("cannot write " + path);
  return 0;
}
