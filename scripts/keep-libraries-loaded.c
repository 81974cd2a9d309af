/* Preloaded into the sanitizer test run only (make asan): dlclose keeps every library mapped.
 * The GL driver unloads itself when the display is terminated; LeakSanitizer looks for leaks only
 * at exit, and by then memory the driver still points to would be reported as leaked from an
 * unnamed module, which no suppression can name. Kept mapped, the driver's memory stays reachable
 * from the driver and any real leak in it is named by its library (lsan-gl-driver.supp). */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
