// Reads a printed PDF back for the print tests: its text as pdftotext
// (poppler-utils) lays it out, page by page split at form feeds.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace dravenhol::test {

// The text of every page of the PDF; empty when it cannot be read.
inline QStringList pdf_pages(const QString& path) {
  QProcess tool;
  tool.start("pdftotext", {"-layout", path, "-"});
  if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split('\f');
  // pdftotext ends the last page with a form feed as well.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

}  // namespace dravenhol::test
