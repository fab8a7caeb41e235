/*
 * Hands the title to the base screen and adds no content.
 */
#include "app/RVNPlaceholderViewController.h"

RVNPlaceholderViewController::RVNPlaceholderViewController(std::string title) { setTitle(std::move(title)); }
