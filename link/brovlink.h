/* libBrovLink.so: the browser's DevTools protocol as plain C functions.
 *
 * Conventions of every function below:
 * - A NULL handle (link, list, record) does nothing and gives 0, NULL or 0.0.
 * - Texts in are zero-terminated 8-bit texts in the charset of the process locale.
 *   Optional texts may be NULL, which counts as the empty text. A text that is given but
 *   cannot be converted (bytes that are not of that charset, or too long) makes the call
 *   send nothing and give 0 (NULL where it returns a record, list or text).
 * - Texts out are fresh zero-terminated buffers in the locale's charset (characters it
 *   lacks become '?'), owned by the caller and freed with chrome_buffer_free. *out_len
 *   gets the byte count without the terminator. An empty text gives NULL and leaves
 *   *out_len as it was; so does a NULL out_len.
 * - Results of type int are 1 for success and 0 for failure unless told otherwise;
 *   flags in are ints, any non-zero value meaning true.
 * - Lists are indexed from 0; an index outside 0..size-1 gives NULL (or 0).
 * - Nothing is thrown; a browser that never answers blocks the call until the link closes.
 * - Threads: any thread may call any function, several threads at once on one link. A page command
 *   blocks its calling thread until the link's own network thread delivers the reply, or until the
 *   link closes (chrome_accessor_close, or the browser going away), which fails every waiting call at
 *   once with 0.
 * - Opening a link is the one bounded wait: a browser that accepts the connection but does not answer
 *   the session opening within 30 s gives NULL (0), as a failed connection does.
 */
#ifndef BROVLINK_H
#define BROVLINK_H

#ifdef __cplusplus
namespace Orvane {
class BrovLink;
}
typedef Orvane::BrovLink chrome_page_link;
extern "C" {
#else
/* One WebSocket session with one page target; reference counted. */
typedef struct chrome_page_link chrome_page_link;
#endif

typedef struct chrome_struct_tabs chrome_struct_tabs;
typedef struct chrome_struct_tab chrome_struct_tab;
typedef struct chrome_struct_frame chrome_struct_frame;
typedef struct chrome_struct_execution chrome_struct_execution;
typedef struct chrome_struct_eval_result chrome_struct_eval_result;
typedef struct chrome_struct_cookies chrome_struct_cookies;
typedef struct chrome_struct_cookie chrome_struct_cookie;
typedef struct chrome_struct_resource_list chrome_struct_resource_list;
typedef struct chrome_struct_resource chrome_struct_resource;
typedef struct chrome_touch_points chrome_touch_points;

/* Class binding, x86-64 System V.
 *
 * A client object keeps its class's method table in word 0 and its page link in word 1
 * (pointer-sized words); the client's own fields follow. Entry 1 of the method table is
 * the class's copy routine, called with the source object in rdi and returning the copy
 * in rax; entry 2 is the class's copy callback (chrome_copy_callback).
 *
 * The copy routine must begin with exactly these bytes:
 *   byte 0:  57              push rdi        (the source object)
 *   byte 1:  68 imm32        push imm32      (the object's size in bytes)
 *   byte 6:  e8 rel32        call allocator  (the patch site: five bytes)
 * chrome_class_accessor_new overwrites the patch site once per class with e9 rel32, a jump
 * to a trampoline placed within 2 GiB of it, which jumps on to the library's copy stub. The
 * stub pops the size and the source, mallocs the size, copies the source byte for byte,
 * calls entry 2 of the source's method table as callback(&copy, source) and returns copy
 * to the copy routine's caller; the rest of the routine never runs. A failed malloc makes
 * the copy routine return NULL without calling the callback. The copy is freed with free().
 * The callback is expected to call chrome_class_accessor_copy(source) and store the link
 * it returns in word 1 of the copy (the byte copy already holds the same pointer). */
typedef void (*chrome_code)(void);
typedef struct chrome_client_object chrome_client_object;
struct chrome_client_object {
  chrome_code const* methods; /* word 0: the class's method table */
  chrome_page_link* link;     /* word 1: the page link, one reference of its own */
};
typedef void (*chrome_copy_callback)(chrome_client_object** copy, chrome_client_object* source);

/* Text buffers. */
void chrome_buffer_free(char* buffer); /* frees any text returned below; NULL is ignored */

/* Tabs of the browser at address "host:port" (no scheme). */
chrome_struct_tabs* chrome_get_tabs(const char* address); /* caller frees with chrome_struct_tabs_free */
int chrome_get_tab_count(const char* address);            /* number of tabs, 0 on failure */
chrome_struct_tab* chrome_new_tab(const char* address,
                                  const char* url /* optional */); /* caller frees with chrome_struct_tab_free */
int chrome_close_tab(const char* address, const char* id);
int chrome_activate_tab(const char* address, const char* id);

int chrome_struct_tabs_size(chrome_struct_tabs* list);
char* chrome_struct_tabs_desc(chrome_struct_tabs* list, unsigned int index,
                              int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_tabs_devtools(chrome_struct_tabs* list, unsigned int index,
                                  int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_tabs_id(chrome_struct_tabs* list, unsigned int index,
                            int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_tabs_title(chrome_struct_tabs* list, unsigned int index,
                               int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_tabs_type(chrome_struct_tabs* list, unsigned int index,
                              int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_tabs_url(chrome_struct_tabs* list, unsigned int index,
                             int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_tabs_ws(chrome_struct_tabs* list, unsigned int index,
                            int* out_len);              /* caller frees with chrome_buffer_free */
void chrome_struct_tabs_free(chrome_struct_tabs* list); /* frees every tab and the list */

char* chrome_struct_tab_desc(chrome_struct_tab* tab, int* out_len);     /* caller frees with chrome_buffer_free */
char* chrome_struct_tab_devtools(chrome_struct_tab* tab, int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_tab_id(chrome_struct_tab* tab, int* out_len);       /* caller frees with chrome_buffer_free */
char* chrome_struct_tab_title(chrome_struct_tab* tab, int* out_len);    /* caller frees with chrome_buffer_free */
char* chrome_struct_tab_type(chrome_struct_tab* tab, int* out_len);     /* caller frees with chrome_buffer_free */
char* chrome_struct_tab_url(chrome_struct_tab* tab, int* out_len);      /* caller frees with chrome_buffer_free */
char* chrome_struct_tab_ws(chrome_struct_tab* tab, int* out_len);       /* caller frees with chrome_buffer_free */
void chrome_struct_tab_free(chrome_struct_tab* tab);

/* Page link life cycle. url is a tab's webSocketDebuggerUrl. */
chrome_page_link* chrome_accessor_link_start2(
    const char* url); /* caller owns one reference: chrome_class_acccessor_free */
int chrome_accessor_link_start(const char* url,
                               chrome_client_object* object); /* on 1, word 1 of object owns one reference */
void chrome_accessor_close(chrome_page_link* link);           /* ends the session; the caller keeps its reference */
int chrome_accessor_islinked(chrome_page_link* link);         /* 1 while the session is open */
int chrome_accessor_isloading(chrome_page_link* link);        /* 1 while the page loads */
void chrome_class_acccessor_free(chrome_page_link* link); /* gives one reference back; the last one destroys the link */
chrome_page_link* chrome_class_accessor_copy(
    chrome_client_object* object);                                     /* adds one reference, owned by the caller */
void chrome_class_accessor_new(chrome_client_object** objectVariable); /* binds the object's class once per process */

/* Frames and execution contexts: records inside the link, owned by it, never freed by the caller;
 * read their fields at once, as the link replaces them as the page changes.
 * A record stays valid while listed and until 1,000 more of its kind are dropped after it, then is freed. */
chrome_struct_frame* chrome_accessor_get_main_frame(chrome_page_link* link);
int chrome_accessor_get_child_frame_count(chrome_page_link* link);
chrome_struct_frame* chrome_accessor_get_child_frame(chrome_page_link* link, int index);
int chrome_accessor_get_execution_contextid_count(chrome_page_link* link);
chrome_struct_execution* chrome_accessor_get_execution_contextid(chrome_page_link* link, int index);
int chrome_accessor_update_frame(chrome_page_link* link);

char* chrome_struct_frame_id(chrome_struct_frame* frame, int* out_len);       /* caller frees with chrome_buffer_free */
char* chrome_struct_frame_loaderid(chrome_struct_frame* frame, int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_frame_mimetype(chrome_struct_frame* frame, int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_frame_name(chrome_struct_frame* frame, int* out_len);     /* caller frees with chrome_buffer_free */
char* chrome_struct_frame_parentid(chrome_struct_frame* frame, int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_frame_url(chrome_struct_frame* frame, int* out_len);      /* caller frees with chrome_buffer_free */
void chrome_struct_frame_free(chrome_struct_frame* frame); /* only for a separately made record, never a link's */

int chrome_struct_execution_contextid(chrome_struct_execution* context);
char* chrome_struct_execution_frameid(chrome_struct_execution* context,
                                      int* out_len); /* caller frees with chrome_buffer_free */
void chrome_struct_execution_free(
    chrome_struct_execution* context); /* only for a separately made record, never a link's */

/* Evaluation results. */
char* chrome_struct_eval_result_desc(chrome_struct_eval_result* result,
                                     int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_eval_result_type(chrome_struct_eval_result* result,
                                     int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_eval_result_subtype(chrome_struct_eval_result* result,
                                        int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_eval_result_classname(chrome_struct_eval_result* result,
                                          int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_eval_result_textvalue(chrome_struct_eval_result* result,
                                          int* out_len); /* caller frees with chrome_buffer_free */
double chrome_struct_eval_result_numbervalue(chrome_struct_eval_result* result);
int chrome_struct_eval_result_exception(chrome_struct_eval_result* result); /* 1 when the expression threw */
void chrome_struct_eval_result_free(chrome_struct_eval_result* result);

/* Cookies. */
int chrome_struct_cookies_size(chrome_struct_cookies* list);
chrome_struct_cookie* chrome_struct_cookies_index(chrome_struct_cookies* list,
                                                  unsigned int index);        /* inside the list; lives as long as it */
void chrome_struct_cookies_free(chrome_struct_cookies* list);                 /* frees every cookie and the list */
char* chrome_struct_cookie_name(chrome_struct_cookie* cookie, int* out_len);  /* caller frees with chrome_buffer_free */
char* chrome_struct_cookie_value(chrome_struct_cookie* cookie, int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_cookie_domain(chrome_struct_cookie* cookie,
                                  int* out_len);                             /* caller frees with chrome_buffer_free */
char* chrome_struct_cookie_path(chrome_struct_cookie* cookie, int* out_len); /* caller frees with chrome_buffer_free */
int chrome_struct_cookie_httponly(chrome_struct_cookie* cookie);
int chrome_struct_cookie_secure(chrome_struct_cookie* cookie);

/* Resources of the page's top frame. */
int chrome_struct_resource_size(chrome_struct_resource_list* list);
chrome_struct_resource* chrome_struct_resource_index(chrome_struct_resource_list* list,
                                                     unsigned int index); /* inside the list; lives as long as it */
void chrome_struct_resource_free(
    chrome_struct_resource_list* list); /* takes the list: frees every resource and the list */
char* chrome_struct_resource_url(chrome_struct_resource* resource,
                                 int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_resource_type(chrome_struct_resource* resource,
                                  int* out_len); /* caller frees with chrome_buffer_free */
char* chrome_struct_resource_mimetype(chrome_struct_resource* resource,
                                      int* out_len); /* caller frees with chrome_buffer_free */
int chrome_struct_resource_content_size(chrome_struct_resource* resource);

/* Runtime and page commands. */
int chrome_accessor_evaluate(chrome_page_link* link, const char* expression, const char* objectGroup,
                             int includeCommandLineAPI, int silent, int contextId, int returnByValue,
                             int generatePreview, int userGesture, int awaitPromise,
                             chrome_struct_eval_result** out); /* on 1, *out is the caller's:
                                                                  chrome_struct_eval_result_free; on 0, *out is NULL */
int chrome_accessor_release_group_name(chrome_page_link* link, const char* objectGroup);
int chrome_accessor_navigate(chrome_page_link* link, const char* url, const char* referrer /* optional */);
int chrome_accessor_reload(chrome_page_link* link, int ignoreCache, const char* scriptToEvaluateOnLoad /* optional */);
char* chrome_accessor_get_resource_content(chrome_page_link* link, const char* frameId, const char* url,
                                           int* base64Encoded, int* out_len); /* caller frees with chrome_buffer_free */
int chrome_accessor_set_document_content(chrome_page_link* link, const char* frameId, const char* html);
char* chrome_accessor_capture_screenshot(chrome_page_link* link, const char* format, int quality, int fromSurface,
                                         int* out_len); /* base64, undecoded; caller frees with chrome_buffer_free */

/* Emulation commands. */
int chrome_accessor_set_device_metrics_override(chrome_page_link* link, int width, int height, double deviceScaleFactor,
                                                int mobile, double scale, int screenWidth, int screenHeight,
                                                int positionX, int positionY, int fitWindow,
                                                const char* orientationType /* optional */, int orientationAngle);
int chrome_accessor_clear_device_metrics_override(chrome_page_link* link);
int chrome_accessor_force_viewport(chrome_page_link* link, double x, double y, double scale);
int chrome_accessor_reset_viewport(chrome_page_link* link);
int chrome_accessor_reset_page_scale_factor(chrome_page_link* link);
int chrome_accessor_set_page_scale_factor(chrome_page_link* link, double pageScaleFactor);
int chrome_accessor_set_visible_size(chrome_page_link* link, int width, int height);
int chrome_accessor_set_geolocation_override(chrome_page_link* link, double latitude, double longitude,
                                             double accuracy);
int chrome_accessor_clear_geolocation_override(chrome_page_link* link);
int chrome_accessor_set_touch_emulation_enabled(chrome_page_link* link, int enabled,
                                                const char* configuration /* optional */);
int chrome_accessor_set_emulated_media(chrome_page_link* link, const char* media /* optional */);
int chrome_acceessor_set_cpu_throttling_rate(chrome_page_link* link, double rate);
int chrome_accessor_can_emulate(chrome_page_link* link); /* the browser's answer: 1 or 0 */

/* Network commands, cookies and resources. */
int chrome_accessor_set_user_agent_override(chrome_page_link* link, const char* userAgent);
int chrome_accessor_set_blocked_urls(chrome_page_link* link,
                                     const char* urls); /* each URL ended by '!'; without any '!', one URL */
int chrome_accessor_can_clear_browser_cache(chrome_page_link* link);
int chrome_accessor_clear_browser_cache(chrome_page_link* link);
int chrome_accessor_can_clear_browser_cookies(chrome_page_link* link);
int chrome_accessor_clear_browser_cookies(chrome_page_link* link);
chrome_struct_cookies* chrome_accessor_get_cookies(chrome_page_link* link,
                                                   const char* url); /* caller frees with chrome_struct_cookies_free */
chrome_struct_cookies* chrome_accessor_get_all_cookies(
    chrome_page_link* link); /* caller frees with chrome_struct_cookies_free */
int chrome_accessor_delete_cookie(chrome_page_link* link, const char* cookieName, const char* url);
int chrome_accessor_set_cookie(chrome_page_link* link, const char* url, const char* name, const char* value,
                               const char* domain, const char* path, int secure, int httpOnly);
chrome_struct_resource_list* chrome_accessor_get_resource_list(
    chrome_page_link* link); /* caller frees with chrome_struct_resource_free */

/* Input commands. Texts other than type are optional. */
int chrome_accessor_dispatch_key_event(chrome_page_link* link, const char* type, int modifiers, const char* text,
                                       const char* unmodifiedText, const char* keyIdentifier, const char* code,
                                       const char* key, int windowsVirtualKeyCode, int nativeVirtualKeyCode,
                                       int autoRepeat, int isKeypad, int isSystemKey);
int chrome_accessor_dispatch_mouse_event(chrome_page_link* link, const char* type, int x, int y, int modifiers,
                                         const char* button, int clickCount, int deltaX, int deltaY);
int chrome_accessor_dispatch_touch_event(chrome_page_link* link, const char* type,
                                         chrome_touch_points* points /* NULL: no points */, int modifiers);
int chrome_accessor_emulate_touch_from_mouse_event(chrome_page_link* link, const char* type, int x, int y,
                                                   const char* button, double deltaX, double deltaY, int modifiers,
                                                   int clickCount);
int chrome_accessor_synthesize_pinch_gesture(chrome_page_link* link, double x, double y, double scaleFactor,
                                             int relativeSpeed, const char* gestureSourceType);
int chrome_accessor_synthesize_scroll_gesture(chrome_page_link* link, double x, double y, double xDistance,
                                              double yDistance, double xOverscroll, double yOverscroll,
                                              int preventFling, int speed, const char* gestureSourceType,
                                              int repeatCount, int repeatDelayMs);
int chrome_accessor_synthesize_tap_gesture(chrome_page_link* link, double x, double y, int duration, int tapCount,
                                           const char* gestureSourceType);

/* Touch-point lists for chrome_accessor_dispatch_touch_event. */
chrome_touch_points* chrome_new_touch_points(void); /* caller frees with chrome_free_touch_points */
int chrome_add_touch_point(chrome_touch_points* list, double x, double y, double radiusX, double radiusY,
                           double rotationAngle, double force, double id); /* always 0; appends when list is not NULL */
void chrome_free_touch_points(chrome_touch_points* list);

#ifdef __cplusplus
}
#endif

#endif /* BROVLINK_H */
