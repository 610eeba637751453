// The reporter's alert texts, byte for byte, for every code it knows and for
// the codes it does not.
#include <gtest/gtest.h>

#include <cstring>

#include "HostFixture.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"

namespace {

struct AlertCase {
  ResultCode code;
  const char* text;
};

// Expected alert texts: the message (cut to 239 bytes at a whole character)
// and the code as four characters or in decimal.
const AlertCase kTableCases[] = {
    {-108, "十分なメモリがないので実行できません。\n-108"},
    {271, "十分なメモリがないので実行できません。\n271"},
    {FourCC("SEGM"), "パスにアンカーポイントが多すぎて実行できません。\nSEGM"},
    {FourCC("NESS"), "レイヤーがロックされているか不可視になっているので実行できません。\nNESS"},
    {FourCC("!sel"), "パスを選択してください。\n!sel"},
    {FourCC("!sEl"), "テキストアートを選択してください。\n!sEl"},
    {FourCC("ART?"), "未知のアートワークがあるため実行できません。\nART?"},
    {FourCC("!cTx"), "テキスト・セレクションを閉じてください。\n!cTx"},
    {FourCC("!dat"), "入力データが正しくありません。\n!dat"},
    {FourCC("!vld"), "無効なオブジェクトが選択されています。\n!vld"},
    {FourCC("!nNo"), "必要なオブジェクトが選択されていません。\n!nNo"},
    {FourCC("@tXa"), "テキスト アートが含まれています。\n@tXa"},
    {FourCC("@cPp"), "複合パスが含まれています。\n@cPp"},
    {FourCC("@pLa"), "配置データが含まれています。\n@pLa"},
    {FourCC("noAT"), "対象となるオブジェクトはありません。\nnoAT"},
    {FourCC("!eOF"), "ファイルの終りに達しています。\n!eOF"},
    {FourCC("!oPn"), "ファイルが存在しないかオープンできません。\n!oPn"},
    {FourCC("!u16"), "このファイルは UTF-16 フォーマットのため読み込めません。Shift-JIS または UTF-8 フォーマットで保存してから指定してください。\n!u16"},
    {FourCC("!oVf"), "計算途中でオーバーフローが発生しました．設定または選択オブジェクトの全体サイズを変更してみてください。\n!oVf"},
    {FourCC("!CQD"), "このマシンはColor QuickDrawをサポートしていません。\n!CQD"},
    {FourCC("fLck"), "ファイルがロックされています。\nfLck"},
    {FourCC("vLck"), "ボリュームがロックされています。\nvLck"},
    {FourCC("wPrt"), "プロテクトノッチが書き込み禁止になっています。\nwPrt"},
    {FourCC("dFul"), "ディスクがいっぱいになりました。\ndFul"},
    {FourCC("fBsy"), "ファイルが使用中です。\nfBsy"},
    {FourCC("fDel"), "ファイルを削除できません。\nfDel"},
    {FourCC("fOpn"), "ファイルをオープンできません。\nfOpn"},
    {FourCC("fCrt"), "ファイルを作成できません。\nfCrt"},
    {FourCC("fWrt"), "ファイルに書き込みができません。\nfWrt"},
    {FourCC("fCls"), "ファイルをクローズできません。\nfCls"},
    {FourCC("fRed"), "ファイルを読み込めません。\nfRed"},
    {FourCC("!Lay"), "このフィルタは異なるレイヤーにあるオブジェクトの連携をサポートしていませんので、実行結果は不完全かもしれません。\n!Lay"},
    {FourCC("!fNt"), "指定のフォントが見つかりませんでした。\n!fNt"},
    {FourCC("dStT"), "割り当てタグが壊れている可能性があります。\ndStT"},
    {FourCC("!GsL"), "この場合はグループ内のオブジェクトの一部だけを対象にすることはできません。\n!GsL"},
    {FourCC("oToP"), "自動調整をするオンパス・テキストのパスは切り開いておいてください。\noToP"},
    {FourCC("AiSe"), "Illustratorファイルの保存を中止しました。\nAiSe"},
    {FourCC("uKDf"), "書類のフォーマットが不明です。この書類を一度保存してください。\nuKDf"},
    {FourCC("dBtG"), "バーコード種の指定が割り当て時と異なっているものがあります。\ndBtG"},
    {FourCC("!rSc"), "コードのすべてまたは一部だけ復元できませんでした。このバーコードの作成時のコードの中に制御コードや特殊コード用キャラクタが含まれていたか、作成時のコードが長す\n!rSc"},
    {FourCC("DOC?"), "書類がありません。\nDOC?"},
    {FourCC("tLgP"), "ファイルパスが長過ぎます。\ntLgP"},
    {FourCC("!EnC"), "QRコードにエンコードできませんでした。\n!EnC"},
    {FourCC("sheX"), "あらかじめ拡張しておかなければならないオブジェクトが含まれています。\nsheX"},
    {FourCC("LiNF"), "置換前の配置画像にリンク情報がありません。\nLiNF"},
    {FourCC("!imP"), "インポートできるファイルが見つかりませんでした。（旧VEXA3のプリセットをインポートする場合は対応OSもご確認ください。）\n!imP"},
    {FourCC("!exP"), "エクスポートできるファイルが見つかりませんでした。\n!exP"},
    {FourCC("spSt"), "同一ファイル間ではインポート／エクスポートはできません。\nspSt"},
    {FourCC("aItD"), "Illustrator Template (ait) フォーマットの書類を現在のコマンドで直接操作することはできません。\naItD"},
    {FourCC("ivdF"), "いったん書類を元に戻し（アンドゥ）別名で保存をおこない、Illustratorフォーマットなら「PDF互換ファイルを作成」オプションをチェックしてから再試行してください。\nivdF"},
    {FourCC("UnSf"), "未対応のファイルです。\nUnSf"},
    {FourCC("!tgt"), "対象フォルダまたはファイルではありません。\n!tgt"},
    {FourCC("tLFs"), "ファイルサイズが大き過ぎます。\ntLFs"},
    {FourCC("!fIO"), "ファイルIOエラーです。\n!fIO"},
    {FourCC("doPp"), "Illustratorの「変形」パネルのメニューで「新規オブジェクトをピクセルグリッドに整合」オプションを外してから実行してください。[VEXA4]\ndoPp"},
    {FourCC("????"), "不明のエラーです。\n????"},
};

TEST(StatusReporter, EveryTableCodeGivesItsMessageAndCode) {
  for (const AlertCase& c : kTableCases) EXPECT_EQ(ErrorAlertText(c.code), c.text) << c.code;
}

TEST(StatusReporter, CodesOutsideTheTable) {
  const AlertCase cases[] = {
      {FourCC("Cncl"), "その他のエラーです。\nCncl"},
      {-1, "その他のエラーです。\n-1"},
      {-43, "その他のエラーです。\n-43"},
      // Not printable as four characters: shown in decimal so the host accepts the text.
      {static_cast<ResultCode>(0x80004005u), "その他のエラーです。\n-2147467259"},
      {static_cast<ResultCode>(0x0001FFFFu), "その他のエラーです。\n131071"},
  };
  for (const AlertCase& c : cases) EXPECT_EQ(ErrorAlertText(c.code), c.text) << c.code;
}

TEST(StatusReporter, LongMessageIsCutAtAWholeCharacter) {
  const std::string text = ErrorAlertText(FourCC("!rSc"));
  const std::string message = text.substr(0, text.find('\n'));
  EXPECT_LE(message.size(), 239u);
  EXPECT_GT(message.size(), 230u);
  EXPECT_EQ(WholeUtf8Prefix(message.data(), message.size()), message.size());
}

TEST(StatusReporter, ShowsTheAlertThroughTheHostAndStaysSilentForSuccessAndStop) {
  vexatest::ModuleHost h;
  ASSERT_EQ(h.Play("start"), 0);
  ShowErrorAlert(0);
  ShowErrorAlert(FourCC("STOP"));
  ShowErrorAlert(FourCC("DOC?"));
  ShowErrorAlert(-108);
  EXPECT_EQ(h.Play("expect-alert \"書類がありません。\\nDOC?\"\n"
                   "expect-alert \"十分なメモリがないので実行できません。\\n-108\"\n"
                   "expect-no-alert"),
            0);
  EXPECT_TRUE(h.TranscriptHas("alert (error)"));
  EXPECT_TRUE(h.Quit().empty());
}

}  // namespace
