/* Stands in for libBrovLink.so with a single export, so that binding any other row finds the
 * library but not the function. */
__attribute__((visibility("default"))) int chrome_struct_tabs_size(void* list) {
  (void)list;
  return 7;
}
