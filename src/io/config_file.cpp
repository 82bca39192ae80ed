#include "io/config_file.h"

#include <QDir>
#include <QFile>
#include <cstring>

#include "io/codec.h"
#include "io/file_writer.h"
#include "io/native_file.h"

namespace ledcalc::io {

namespace {

using Kind = shell::ConfigFault::Kind;

// A path as one line of a message. A QString, not UTF-8: a name's bytes that are no UTF-8 are
// lone surrogates here and must reach the message as they are.
QString oneLine(const QString& text) {
  QString line;
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      line +=
          QString::fromStdString(shell::oneLine(std::string(1, static_cast<char>(c.unicode()))));
    else
      line += c;
  }
  return line;
}

ConfigProblem problem(const QString& path, const shell::ConfigFault& fault) {
  return {QStringLiteral("Файл конфигурации «%1»: %2")
              .arg(oneLine(QDir::toNativeSeparators(path)),
                   QString::fromStdString(shell::describe(fault)))};
}

ConfigProblem problem(const QString& path, Kind kind, const QString& detail = {}) {
  return problem(path, shell::ConfigFault{kind, {}, detail.toStdString()});
}

std::variant<QByteArray, ConfigProblem> readBytes(const QString& path) {
  const auto opened = openRegularFile(path);
  if (const auto* refused = std::get_if<ReadRefusal>(&opened)) {
    switch (refused->kind) {
      case ReadRefusal::Kind::Missing:
        return problem(path, Kind::Missing);
      case ReadRefusal::Kind::Folder:
        return problem(path, Kind::Folder);
      case ReadRefusal::Kind::NotRegular:
        return problem(path, Kind::NotRegular);
      case ReadRefusal::Kind::Unreadable:
        return problem(path, Kind::Unreadable,
                       QString::fromLocal8Bit(std::strerror(refused->error)));
    }
  }
  QFile file;
  if (!file.open(std::get<int>(opened), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    return problem(path, Kind::Unreadable, file.errorString());
  // One byte past the limit tells a file too big from one just at it.
  QByteArray bytes = file.read(static_cast<qint64>(shell::kMaxConfigSize) + 1);
  if (file.error() != QFileDevice::NoError)
    return problem(path, Kind::Unreadable, file.errorString());
  return bytes;
}

}  // namespace

QString noNumberText(shell::MainForm& form, std::size_t configIndex) {
  return QString::fromStdString(shell::describeNoNumber(form, configIndex));
}

QByteArray configurationJson(const shell::Configuration& config) {
  return QByteArray::fromStdString(shell::formatConfiguration(config));
}

std::variant<shell::Configuration, ConfigProblem> readConfiguration(
    const QString& path, shell::MainForm& form) {
  auto bytes = readBytes(path);
  if (auto* bad = std::get_if<ConfigProblem>(&bytes)) return std::move(*bad);
  const QByteArray& read = std::get<QByteArray>(bytes);
  auto parsed = shell::parseConfiguration(std::string_view(read.constData(), read.size()), form);
  if (auto* fault = std::get_if<shell::ConfigFault>(&parsed)) return problem(path, *fault);
  return std::get<shell::Configuration>(std::move(parsed));
}

std::optional<ConfigProblem> openConfiguration(const QString& path,
                                               shell::MainForm& form) {
  auto read = readConfiguration(path, form);
  if (auto* bad = std::get_if<ConfigProblem>(&read)) return *bad;
  shell::applyConfiguration(form, std::get<shell::Configuration>(read));
  return std::nullopt;
}

std::optional<ConfigProblem> saveConfiguration(const QString& path,
                                               shell::MainForm& form) {
  const std::string json = shell::formatConfiguration(shell::captureConfiguration(form));
  const WriteResult written = writeFileAtomicallyAt(path, json);
  if (!written.ok) return problem(path, Kind::Unwritable, fromCp1251(written.error));
  return std::nullopt;
}

}  // namespace ledcalc::io
