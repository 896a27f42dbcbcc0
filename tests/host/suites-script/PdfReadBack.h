// Reading the host's PDF files back the way a print or cutting workflow would: qpdf's own check,
// its object model, and poppler's view of the metadata and of the pages as drawn.
#pragma once
#include <QImage>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// What `qpdf --check` says of the file (its exit code 0 and no warnings: the file is sound).
inline bool QpdfCheckPasses(const std::string& path, std::string* said) {
  QPDFJob job;
  std::ostringstream out, err;
  auto logger = QPDFLogger::create();
  logger->setOutputStreams(&out, &err);
  job.setLogger(logger);
  const char* argv[] = {"qpdf", "--check", path.c_str(), nullptr};
  try {
    job.initializeFromArgv(argv);
    job.run();
  } catch (const std::exception& e) {
    *said = e.what();
    return false;
  }
  *said = out.str() + err.str();
  return job.getExitCode() == 0 && !job.hasWarnings();
}

// The output of a command of poppler-utils on the file (the path is ours, from the test's folder).
inline std::string PopplerOutput(const std::string& tool, const std::string& path) {
  std::string command = tool + " '" + path + "' 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

inline std::vector<double> NumbersOf(QPDFObjectHandle array) {
  std::vector<double> out;
  for (int i = 0; i < array.getArrayNItems(); ++i) out.push_back(array.getArrayItem(i).getNumericValue());
  return out;
}

// A page's content stream as text.
inline std::string ContentOf(QPDFPageObjectHelper page) {
  std::string out;
  for (QPDFObjectHandle stream : page.getPageContents()) {
    auto data = stream.getStreamData();
    out.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  }
  return out;
}

// The page (from 1) as poppler draws it at that resolution, through pdftoppm; a null image when
// it cannot be drawn.
inline QImage RenderedPage(const std::string& path, int page, int resolution) {
  const std::string prefix = path + ".page" + std::to_string(page);
  const std::string number = std::to_string(page);
  PopplerOutput("pdftoppm -png -singlefile -r " + std::to_string(resolution) + " -f " + number + " -l " + number,
                path + "' '" + prefix);
  QImage image(QString::fromStdString(prefix + ".png"));
  std::remove((prefix + ".png").c_str());
  return image;
}
