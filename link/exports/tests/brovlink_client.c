/* A plain C99 caller of libBrovLink.so that binds every function it uses with dlsym, as a
 * program loading the library at run time does.
 *
 *   brovlink_client LIBRARY HOST:PORT PAGE_URL
 *
 * Finds the tab showing PAGE_URL, opens a link to it, reads the main frame, the child frames
 * and their execution contexts, evaluates in the first child frame, captures a screenshot,
 * reads the page's cookies, closes the link and frees everything it was handed. Writes
 * "key=value" lines on standard output and exits 0 when every step worked. */
#define _POSIX_C_SOURCE 200809L
/* First of the includes: the header stands on its own. */
#include <brovlink.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void* library;

/* Binds one export into pointer; the sizeof line makes the compiler check the pointer's type
 * against the header's prototype without referring to the symbol. */
#define BIND(pointer, name)                            \
  do {                                                 \
    void* symbol = dlsym(library, #name);              \
    (void)sizeof((pointer) = name);                    \
    if (!symbol) return fail("missing export " #name); \
    memcpy(&(pointer), &symbol, sizeof(pointer));      \
  } while (0)

static chrome_struct_tabs* (*get_tabs)(const char*);
static int (*tabs_size)(chrome_struct_tabs*);
static char* (*tabs_url)(chrome_struct_tabs*, unsigned int, int*);
static char* (*tabs_ws)(chrome_struct_tabs*, unsigned int, int*);
static void (*tabs_free)(chrome_struct_tabs*);
static void (*buffer_free)(char*);
static chrome_page_link* (*link_start2)(const char*);
static void (*link_close)(chrome_page_link*);
static int (*islinked)(chrome_page_link*);
static void (*link_free)(chrome_page_link*);
static int (*update_frame)(chrome_page_link*);
static chrome_struct_frame* (*main_frame)(chrome_page_link*);
static int (*child_frame_count)(chrome_page_link*);
static chrome_struct_frame* (*child_frame)(chrome_page_link*, int);
static char* (*frame_id)(chrome_struct_frame*, int*);
static char* (*frame_name)(chrome_struct_frame*, int*);
static char* (*frame_url)(chrome_struct_frame*, int*);
static int (*context_count)(chrome_page_link*);
static chrome_struct_execution* (*context_at)(chrome_page_link*, int);
static int (*context_id)(chrome_struct_execution*);
static char* (*context_frame_id)(chrome_struct_execution*, int*);
static int (*evaluate)(chrome_page_link*, const char*, const char*, int, int, int, int, int, int, int,
                       chrome_struct_eval_result**);
static char* (*result_type)(chrome_struct_eval_result*, int*);
static char* (*result_text)(chrome_struct_eval_result*, int*);
static int (*result_exception)(chrome_struct_eval_result*);
static void (*result_free)(chrome_struct_eval_result*);
static int (*release_group)(chrome_page_link*, const char*);
static char* (*capture_screenshot)(chrome_page_link*, const char*, int, int, int*);
static chrome_struct_cookies* (*get_cookies)(chrome_page_link*, const char*);
static int (*cookies_size)(chrome_struct_cookies*);
static chrome_struct_cookie* (*cookie_at)(chrome_struct_cookies*, unsigned int);
static char* (*cookie_name)(chrome_struct_cookie*, int*);
static char* (*cookie_value)(chrome_struct_cookie*, int*);
static void (*cookies_free)(chrome_struct_cookies*);

static int fail(const char* what) {
  printf("error=%s\n", what);
  return 0;
}

static int bind_all(void) {
  BIND(get_tabs, chrome_get_tabs);
  BIND(tabs_size, chrome_struct_tabs_size);
  BIND(tabs_url, chrome_struct_tabs_url);
  BIND(tabs_ws, chrome_struct_tabs_ws);
  BIND(tabs_free, chrome_struct_tabs_free);
  BIND(buffer_free, chrome_buffer_free);
  BIND(link_start2, chrome_accessor_link_start2);
  BIND(link_close, chrome_accessor_close);
  BIND(islinked, chrome_accessor_islinked);
  BIND(link_free, chrome_class_acccessor_free);
  BIND(update_frame, chrome_accessor_update_frame);
  BIND(main_frame, chrome_accessor_get_main_frame);
  BIND(child_frame_count, chrome_accessor_get_child_frame_count);
  BIND(child_frame, chrome_accessor_get_child_frame);
  BIND(frame_id, chrome_struct_frame_id);
  BIND(frame_name, chrome_struct_frame_name);
  BIND(frame_url, chrome_struct_frame_url);
  BIND(context_count, chrome_accessor_get_execution_contextid_count);
  BIND(context_at, chrome_accessor_get_execution_contextid);
  BIND(context_id, chrome_struct_execution_contextid);
  BIND(context_frame_id, chrome_struct_execution_frameid);
  BIND(evaluate, chrome_accessor_evaluate);
  BIND(result_type, chrome_struct_eval_result_type);
  BIND(result_text, chrome_struct_eval_result_textvalue);
  BIND(result_exception, chrome_struct_eval_result_exception);
  BIND(result_free, chrome_struct_eval_result_free);
  BIND(release_group, chrome_accessor_release_group_name);
  BIND(capture_screenshot, chrome_accessor_capture_screenshot);
  BIND(get_cookies, chrome_accessor_get_cookies);
  BIND(cookies_size, chrome_struct_cookies_size);
  BIND(cookie_at, chrome_struct_cookies_index);
  BIND(cookie_name, chrome_struct_cookie_name);
  BIND(cookie_value, chrome_struct_cookie_value);
  BIND(cookies_free, chrome_struct_cookies_free);
  return 1;
}

static void pause_briefly(void) {
  struct timespec tenth = {0, 100000000L};
  nanosleep(&tenth, NULL);
}

/* Prints key=text and frees the text; NULL prints as an empty value. */
static void print_text(const char* key, char* text) {
  printf("%s=%s\n", key, text ? text : "");
  buffer_free(text);
}

/* Whether the text handed out equals expected; frees it. */
static int take_equals(char* text, const char* expected) {
  int same = text && strcmp(text, expected) == 0;
  buffer_free(text);
  return same;
}

/* The web socket address of the tab that shows url, owned by the caller; NULL when none does. */
static char* find_tab(const char* address, const char* url) {
  chrome_struct_tabs* tabs = get_tabs(address);
  char* found = NULL;
  int i, len = 0;
  if (!tabs) return NULL;
  printf("tabs=%d\n", tabs_size(tabs));
  for (i = 0; i < tabs_size(tabs) && !found; ++i) {
    if (take_equals(tabs_url(tabs, (unsigned int)i, &len), url)) found = tabs_ws(tabs, (unsigned int)i, &len);
  }
  tabs_free(tabs);
  return found;
}

/* The execution context of the frame with this id, 0 when the link knows none yet. */
static int context_of(chrome_page_link* link, chrome_struct_frame* frame) {
  int i, len = 0, id = 0;
  char* wanted = frame_id(frame, &len);
  for (i = 0; i < context_count(link) && id == 0 && wanted; ++i) {
    chrome_struct_execution* context = context_at(link, i);
    if (take_equals(context_frame_id(context, &len), wanted)) id = context_id(context);
  }
  buffer_free(wanted);
  return id;
}

/* Waits for the first child frame and its context; the frame tree is read again each round. */
static int child_context(chrome_page_link* link) {
  int round, id = 0;
  for (round = 0; round < 100 && id == 0; ++round) {
    if (round > 0) pause_briefly();
    update_frame(link);
    if (child_frame_count(link) > 0) id = context_of(link, child_frame(link, 0));
  }
  return id;
}

static int read_frames(chrome_page_link* link) {
  int i, len = 0;
  int contextId = child_context(link);
  if (contextId == 0) return fail("no child frame with an execution context");
  print_text("main_url", frame_url(main_frame(link), &len));
  printf("main_context=%d\n", context_of(link, main_frame(link)) != 0);
  printf("children=%d\n", child_frame_count(link));
  for (i = 0; i < child_frame_count(link); ++i) print_text("child_name", frame_name(child_frame(link, i), &len));
  return contextId;
}

static int evaluate_in(chrome_page_link* link, int contextId) {
  chrome_struct_eval_result* result = NULL;
  int len = 0;
  if (!evaluate(link, "document.title + ' ' + 6 * 7", "client", 0, 0, contextId, 1, 0, 0, 0, &result)) {
    return fail("evaluation");
  }
  print_text("eval_type", result_type(result, &len));
  print_text("eval_text", result_text(result, &len));
  printf("eval_exception=%d\n", result_exception(result));
  result_free(result);
  release_group(link, "client");
  return 1;
}

static int screenshot(chrome_page_link* link) {
  int len = 0;
  char* data = capture_screenshot(link, "png", 80, 1, &len);
  if (!data) return fail("screenshot");
  printf("screenshot_png=%d\n", strncmp(data, "iVBORw0KGgo", 11) == 0 && len > 100);
  buffer_free(data);
  return 1;
}

static int cookies(chrome_page_link* link, const char* url) {
  chrome_struct_cookies* list = get_cookies(link, url);
  int i, len = 0;
  if (!list) return fail("cookies");
  for (i = 0; i < cookies_size(list); ++i) {
    chrome_struct_cookie* cookie = cookie_at(list, (unsigned int)i);
    print_text("cookie_name", cookie_name(cookie, &len));
    print_text("cookie_value", cookie_value(cookie, &len));
  }
  cookies_free(list);
  return 1;
}

static int run(const char* address, const char* url) {
  chrome_page_link* link;
  int contextId, ok;
  char* ws = find_tab(address, url);
  if (!ws) return fail("no tab shows the page");
  link = link_start2(ws);
  buffer_free(ws);
  if (!link) return fail("link start");
  contextId = read_frames(link);
  ok = contextId != 0 && evaluate_in(link, contextId) && screenshot(link) && cookies(link, url);
  link_close(link);
  printf("linked_after_close=%d\n", islinked(link));
  link_free(link);
  return ok;
}

int main(int argc, char** argv) {
  int ok;
  if (argc != 4) {
    fprintf(stderr, "usage: %s LIBRARY HOST:PORT PAGE_URL\n", argv[0]);
    return 2;
  }
  /* Never closed: the library's worker threads may still be finishing their last steps. */
  library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    printf("error=%s\n", dlerror());
    return 1;
  }
  ok = bind_all() && run(argv[2], argv[3]);
  printf("done=%d\n", ok);
  return ok ? 0 : 1;
}
