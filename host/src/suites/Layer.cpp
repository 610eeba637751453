// AI Layer Suite: layers of the current document.
#include "sdk/suites/Layer.h"

#include "Host.h"
#include "document/SuiteHelpers.h"

namespace host {
namespace {

SPErr CountLayers(int32_t* count) {
  HOST_ENTER("Layer.CountLayers", "");
  if (count == nullptr) return kBadParameterErr;
  *count = 0;
  Document* d = CurrentDocument();
  if (d == nullptr) return kNoDocumentErr;
  *count = static_cast<int32_t>(d->layers.size());
  return kNoErr;
}

SPErr GetNthLayer(int32_t n, LayerHandle* layer) {
  HOST_ENTER("Layer.GetNthLayer", std::to_string(n));
  if (layer == nullptr) return kBadParameterErr;
  *layer = nullptr;
  Document* d = CurrentDocument();
  if (d == nullptr) return kNoDocumentErr;
  if (n < 0 || static_cast<size_t>(n) >= d->layers.size()) return kBadParameterErr;
  *layer = HandleOfLayer(d->layers[static_cast<size_t>(n)].get());
  return kNoErr;
}

SPErr GetCurrentLayer(LayerHandle* layer) {
  HOST_ENTER("Layer.GetCurrentLayer", "");
  if (layer == nullptr) return kBadParameterErr;
  *layer = nullptr;
  Document* d = CurrentDocument();
  if (d == nullptr) return kNoDocumentErr;
  *layer = HandleOfLayer(d->currentLayer);
  return kNoErr;
}

SPErr SetCurrentLayer(LayerHandle layer) {
  HOST_ENTER("Layer.SetCurrentLayer", "");
  Layer* l = FindLayer(layer);
  Document* d = CurrentDocument();
  if (l == nullptr || d == nullptr || l->root->doc != d) return kInvalidHandleErr;
  d->currentLayer = l;
  return kNoErr;
}

SPErr GetLayerName(LayerHandle layer, char* name, size_t capacity) {
  HOST_ENTER("Layer.GetLayerName", "");
  Layer* l = FindLayer(layer);
  if (l == nullptr) return kInvalidHandleErr;
  return CopyOut(l->name, name, capacity);
}

SPErr GetLayerVisible(LayerHandle layer, int32_t* visible) {
  HOST_ENTER("Layer.GetLayerVisible", "");
  Layer* l = FindLayer(layer);
  if (l == nullptr) return kInvalidHandleErr;
  if (visible == nullptr) return kBadParameterErr;
  *visible = l->visible ? 1 : 0;
  return kNoErr;
}

SPErr SetLayerVisible(LayerHandle layer, int32_t visible) {
  HOST_ENTER("Layer.SetLayerVisible", visible ? "1" : "0");
  Layer* l = FindLayer(layer);
  if (l == nullptr) return kInvalidHandleErr;
  if (l->visible != (visible != 0)) {
    l->visible = visible != 0;
    NoteDocumentChanged(l->root->doc);
  }
  return kNoErr;
}

SPErr GetLayerEditable(LayerHandle layer, int32_t* editable) {
  HOST_ENTER("Layer.GetLayerEditable", "");
  Layer* l = FindLayer(layer);
  if (l == nullptr) return kInvalidHandleErr;
  if (editable == nullptr) return kBadParameterErr;
  *editable = l->editable ? 1 : 0;
  return kNoErr;
}

SPErr SetLayerEditable(LayerHandle layer, int32_t editable) {
  HOST_ENTER("Layer.SetLayerEditable", editable ? "1" : "0");
  Layer* l = FindLayer(layer);
  if (l == nullptr) return kInvalidHandleErr;
  if (l->editable != (editable != 0)) {
    l->editable = editable != 0;
    NoteDocumentChanged(l->root->doc);
  }
  return kNoErr;
}

SPErr GetFirstArtOfLayer(LayerHandle layer, ArtHandle* group) {
  HOST_ENTER("Layer.GetFirstArtOfLayer", "");
  if (group == nullptr) return kBadParameterErr;
  *group = nullptr;
  Layer* l = FindLayer(layer);
  if (l == nullptr) return kInvalidHandleErr;
  *group = HandleOfArt(l->root);
  return kNoErr;
}

AILayerSuite gSuite = {CountLayers,     GetNthLayer,     GetCurrentLayer,  SetCurrentLayer,  GetLayerName,
                       GetLayerVisible, SetLayerVisible, GetLayerEditable, SetLayerEditable, GetFirstArtOfLayer};

void Register(Host& h) {
  h.RegisterSuite(kAILayerSuite, kAILayerSuiteVersion, &gSuite,
                  {"CountLayers", "GetNthLayer", "GetCurrentLayer", "SetCurrentLayer", "GetLayerName",
                   "GetLayerVisible", "SetLayerVisible", "GetLayerEditable", "SetLayerEditable", "GetFirstArtOfLayer"});
}
SuiteRegistration gRegistration("Layer", Register);

}  // namespace
}  // namespace host
