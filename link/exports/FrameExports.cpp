// Frames and execution contexts: records inside the link, handed out in place.
#include "link/BrovLink.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/RecordAccess.h"

using namespace Orvane::Exports;
using Orvane::BrovLink;

using Frame = chrome_struct_frame;
using Context = chrome_struct_execution;

BROV_EXPORT Frame* chrome_accessor_get_main_frame(chrome_page_link* link) {
  return Guarded<Frame*>(link, [](BrovLink& l) { return l.MainFrame(); });
}

BROV_EXPORT int chrome_accessor_get_child_frame_count(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.ChildFrameCount(); });
}

BROV_EXPORT Frame* chrome_accessor_get_child_frame(chrome_page_link* link, int index) {
  return Guarded<Frame*>(link, [&](BrovLink& l) { return l.ChildFrame(index); });
}

BROV_EXPORT int chrome_accessor_get_execution_contextid_count(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.ExecutionContextCount(); });
}

BROV_EXPORT Context* chrome_accessor_get_execution_contextid(chrome_page_link* link, int index) {
  return Guarded<Context*>(link, [&](BrovLink& l) { return l.ExecutionContext(index); });
}

BROV_EXPORT int chrome_accessor_update_frame(chrome_page_link* link) {
  return Guarded<int>(link, [](BrovLink& l) { return l.UpdateFrame(); });
}

BROV_EXPORT char* chrome_struct_frame_id(Frame* f, int* out_len) { return FieldOut(f, &Frame::id, out_len); }
BROV_EXPORT char* chrome_struct_frame_loaderid(Frame* f, int* out_len) {
  return FieldOut(f, &Frame::loaderId, out_len);
}
BROV_EXPORT char* chrome_struct_frame_mimetype(Frame* f, int* out_len) {
  return FieldOut(f, &Frame::mimeType, out_len);
}
BROV_EXPORT char* chrome_struct_frame_name(Frame* f, int* out_len) { return FieldOut(f, &Frame::name, out_len); }
BROV_EXPORT char* chrome_struct_frame_parentid(Frame* f, int* out_len) {
  return FieldOut(f, &Frame::parentId, out_len);
}
BROV_EXPORT char* chrome_struct_frame_url(Frame* f, int* out_len) { return FieldOut(f, &Frame::url, out_len); }
BROV_EXPORT void chrome_struct_frame_free(Frame* f) { delete f; }

BROV_EXPORT int chrome_struct_execution_contextid(Context* c) { return FieldOf(c, &Context::contextId); }
BROV_EXPORT char* chrome_struct_execution_frameid(Context* c, int* out_len) {
  return FieldOut(c, &Context::frameId, out_len);
}
BROV_EXPORT void chrome_struct_execution_free(Context* c) { delete c; }
