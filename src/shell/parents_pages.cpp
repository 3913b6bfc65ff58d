/*
 * Keeps one shared table, empty until its factories are filled in.
 */
#include "shell/parents_pages.hpp"

ECMParentsPages& parentsPages() {
  static ECMParentsPages pages;
  return pages;
}
