// A started module with a document whose barcode panel shows one kind,
// driven by script lines as a person drives it, and a look at the panel's
// controls, the kind's record and the barcodes in the document. For the
// kinds' own panel tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuiltBars.h"
#include "HostFixture.h"
#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/common/BarcodeViewController.h"
#include "core/BarcodeGeometry.h"
#include "document/Model.h"

namespace vexatest {


class KindPanelTest : public ::testing::Test {
 protected:
  // The menu text of the kind the panel shows.
  explicit KindPanelTest(const char* kind) : kind_(kind) {}
  void SetUp() override;
  void TearDown() override;

  // Plays script lines; the status (0 when every line held).
  int Play(const std::string& script);
  // The menu line that chooses the kind again.
  std::string ChooseKind() const;

  static BarcodeCtrlr* Ctrlr();
  static BarcodeViewController* View();
  template <typename Record>
  static Record& RecordAs() {
    return *static_cast<Record*>(Ctrlr()->params);
  }
  // A control of the panel's dialog.
  static CWnd* Control(int id);
  static std::string Text(int id);
  static bool Enabled(int id);
  static bool Visible(int id);
  static bool Checked(int id);

  // The barcode groups of the document, front to back; a tag's value ("" when missing).
  static std::vector<host::Art*> Groups();
  static std::string Tag(host::Art* art, const std::string& name);
  // The texts of the point-text objects inside a group, in document order.
  static std::vector<std::string> Texts(host::Art* group);

  std::unique_ptr<ModuleHost> h;
  host::Options options;

 private:
  const char* kind_;
};

}  // namespace vexatest
