/*
 * Turns a result code into the text of a host error alert. ErrorAlertText looks the code up in
 * ErrorMessageTable and falls back to a generic message when there is no entry. It cuts the
 * message to a byte limit at a whole UTF-8 character and appends the code as ResultCodeText
 * renders it. ShowErrorAlert skips success and cancellation, wraps the text in a HostString and
 * hands it to sAIUser->ErrorAlert.
 */
#include "core/StatusReporter.h"

#include <cstdio>
#include <cstring>

#include "core/TextHelpers.h"
#include "sdk/HostString.h"

// Searched front to back by ErrorAlertText, so the first matching entry wins. The entry with code
// 0 ends the search and must stay last; a message placed after it is never reached.
const ErrorMessage ErrorMessageTable[] = {
    {-108, "十分なメモリがないので実行できません。"},
    {271, "十分なメモリがないので実行できません。"},
    {FourCC("SEGM"), "パスにアンカーポイントが多すぎて実行できません。"},
    {FourCC("NESS"), "レイヤーがロックされているか不可視になっているので実行できません。"},
    {FourCC("!sel"), "パスを選択してください。"},
    {FourCC("!sEl"), "テキストアートを選択してください。"},
    {FourCC("ART?"), "未知のアートワークがあるため実行できません。"},
    {FourCC("!cTx"), "テキスト・セレクションを閉じてください。"},
    {FourCC("!dat"), "入力データが正しくありません。"},
    {FourCC("!vld"), "無効なオブジェクトが選択されています。"},
    {FourCC("!nNo"), "必要なオブジェクトが選択されていません。"},
    {FourCC("@tXa"), "テキスト アートが含まれています。"},
    {FourCC("@cPp"), "複合パスが含まれています。"},
    {FourCC("@pLa"), "配置データが含まれています。"},
    {FourCC("noAT"), "対象となるオブジェクトはありません。"},
    {FourCC("!eOF"), "ファイルの終りに達しています。"},
    {FourCC("!oPn"), "ファイルが存在しないかオープンできません。"},
    {FourCC("!u16"), "このファイルは UTF-16 フォーマットのため読み込めません。Shift-JIS または UTF-8 フォーマットで保存してから指定してください。"},
    {FourCC("!oVf"), "計算途中でオーバーフローが発生しました．設定または選択オブジェクトの全体サイズを変更してみてください。"},
    {FourCC("!CQD"), "このマシンはColor QuickDrawをサポートしていません。"},
    {FourCC("fLck"), "ファイルがロックされています。"},
    {FourCC("vLck"), "ボリュームがロックされています。"},
    {FourCC("wPrt"), "プロテクトノッチが書き込み禁止になっています。"},
    {FourCC("dFul"), "ディスクがいっぱいになりました。"},
    {FourCC("fBsy"), "ファイルが使用中です。"},
    {FourCC("fDel"), "ファイルを削除できません。"},
    {FourCC("fOpn"), "ファイルをオープンできません。"},
    {FourCC("fCrt"), "ファイルを作成できません。"},
    {FourCC("fWrt"), "ファイルに書き込みができません。"},
    {FourCC("fCls"), "ファイルをクローズできません。"},
    {FourCC("fRed"), "ファイルを読み込めません。"},
    {FourCC("!Lay"), "このフィルタは異なるレイヤーにあるオブジェクトの連携をサポートしていませんので、実行結果は不完全かもしれません。"},
    {FourCC("!fNt"), "指定のフォントが見つかりませんでした。"},
    {FourCC("dStT"), "割り当てタグが壊れている可能性があります。"},
    {FourCC("!GsL"), "この場合はグループ内のオブジェクトの一部だけを対象にすることはできません。"},
    {FourCC("oToP"), "自動調整をするオンパス・テキストのパスは切り開いておいてください。"},
    {FourCC("AiSe"), "Illustratorファイルの保存を中止しました。"},
    {FourCC("uKDf"), "書類のフォーマットが不明です。この書類を一度保存してください。"},
    {FourCC("dBtG"), "バーコード種の指定が割り当て時と異なっているものがあります。"},
    {FourCC("!rSc"), "コードのすべてまたは一部だけ復元できませんでした。このバーコードの作成時のコードの中に制御コードや特殊コード用キャラクタが含まれていたか、作成時のコードが長すぎたためです。"},
    {FourCC("DOC?"), "書類がありません。"},
    {FourCC("tLgP"), "ファイルパスが長過ぎます。"},
    {FourCC("!EnC"), "QRコードにエンコードできませんでした。"},
    {FourCC("sheX"), "あらかじめ拡張しておかなければならないオブジェクトが含まれています。"},
    {FourCC("LiNF"), "置換前の配置画像にリンク情報がありません。"},
    {FourCC("!imP"), "インポートできるファイルが見つかりませんでした。（旧VEXA3のプリセットをインポートする場合は対応OSもご確認ください。）"},
    {FourCC("!exP"), "エクスポートできるファイルが見つかりませんでした。"},
    {FourCC("spSt"), "同一ファイル間ではインポート／エクスポートはできません。"},
    {FourCC("aItD"), "Illustrator Template (ait) フォーマットの書類を現在のコマンドで直接操作することはできません。"},
    {FourCC("ivdF"), "いったん書類を元に戻し（アンドゥ）別名で保存をおこない、Illustratorフォーマットなら「PDF互換ファイルを作成」オプションをチェックしてから再試行してください。"},
    {FourCC("UnSf"), "未対応のファイルです。"},
    {FourCC("!tgt"), "対象フォルダまたはファイルではありません。"},
    {FourCC("tLFs"), "ファイルサイズが大き過ぎます。"},
    {FourCC("!fIO"), "ファイルIOエラーです。"},
    {FourCC("doPp"), "Illustratorの「変形」パネルのメニューで「新規オブジェクトをピクセルグリッドに整合」オプションを外してから実行してください。[VEXA4]"},
    {FourCC("????"), "不明のエラーです。"},
    {0, nullptr},
};

namespace {

// The byte limit for the message part alone, before the line break and code are added;
// ErrorAlertText cuts longer messages back to the last whole UTF-8 character that fits.
constexpr size_t kMaxMessageBytes = 239;
// Used when a code has no entry in the table.
const char kOtherError[] = "その他のエラーです。";

}  // namespace

// Four characters only when every byte is printable; anything else (a
// platform code such as 0x80004005) is shown in decimal, because a
// non-printable byte would make the host refuse the whole text.
std::string ResultCodeText(ResultCode code) {
  // Unsigned, so the range test treats negative codes as large values: -1 is 0xFFFFFFFF, above the
  // upper bound, and is printed in decimal.
  const uint32_t u = static_cast<uint32_t>(code);
  char buf[16];
  // Codes up to 0xFFFF and negatives from 0xFFFF0000 up are printed in decimal without looking at
  // their bytes; for example 271 gives "271".
  if (u > 0xFFFFu && u < 0xFFFF0000u) {
    const char c[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16),
                       static_cast<char>(u >> 8), static_cast<char>(u)};
    bool printable = true;
    for (char ch : c) printable = printable && ch >= 0x20 && ch <= 0x7E;
    if (printable) return std::string(c, 4);
  }
  // A sign, ten digits and the terminator fit in buf for any 32-bit value.
  std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(code));
  return buf;
}

std::string ErrorAlertText(ResultCode code) {
  std::string message;
  // Linear scan up to the code-0 entry. A code of 0 can never match, so it would get the generic
  // message.
  for (const ErrorMessage* e = ErrorMessageTable; e->code != 0; ++e) {
    if (e->code == code) {
      message = e->message;
      break;
    }
  }
  // For example, a 300-byte message is cut at or below byte 239, never inside a multibyte
  // character.
  if (message.size() > kMaxMessageBytes) message.resize(WholeUtf8Prefix(message.data(), kMaxMessageBytes));
  if (message.empty()) message = kOtherError;
  // For example, an unknown code 5 gives the generic message, a newline and "5".
  return message + "\n" + ResultCodeText(code);
}

void ShowErrorAlert(ResultCode code) {
  // Success and the user's cancel produce no alert at all.
  if (code == 0 || code == kResultStop) return;
  HostString text(ErrorAlertText(code));
  sAIUser->ErrorAlert(text.Get());
}
