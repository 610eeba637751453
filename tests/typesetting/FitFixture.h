// A started module with a document in an in-process host: text frames made
// as a person makes them (script lines), the engine's operations called
// directly, and a look at the frames' runs and at the features the engine
// set (the host's call log).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "document/Model.h"
#include "sdk/Types.h"

class CWnd;

namespace fittest {

class FitTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  int Play(const std::string& script);
  // Runs module code as one host call (one undo transaction).
  void Call(const std::function<void()>& work);

  // Writes bytes as the whole file at windowsPath on the host's drive C.
  void Write(const std::string& windowsPath, const std::string& bytes);

  // The document's art at a dump position ("1.1").
  host::Art* ArtAt(const std::string& position);
  ArtHandle HandleAt(const std::string& position);
  host::Story& StoryAt(const std::string& position);
  // Whether the engine's composition shows the whole text.
  bool Fits(const std::string& position);
  // Sets a feature on every run (no engine calls, no log).
  void SetAll(const std::string& position, const std::function<void(host::CharAttrs&)>& change);

  // The values passed to a call since the log was cleared ("ATECharFeatures.SetTracking").
  std::vector<std::string> Values(const std::string& call);
  void ClearLog();
  int Count(const std::string& call);

  std::unique_ptr<vexatest::ModuleHost> h;
};

// UTF-8 byte length of a story's text less its CRs: what the engine fits to.
int32_t Target(const host::Story& s);

// A file's bytes, "(missing)" when it cannot be read.
std::string FileBytes(const std::string& path);

// The rows a panel's list box shows, as UTF-8.
std::vector<std::string> ListRows(CWnd* list);

// The location element ("Loc") of a barcode group; null when it has none.
host::Art* LocElementOf(host::Art* group);

}  // namespace fittest
