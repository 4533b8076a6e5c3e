#pragma once

// Connects what the services raise to the views, once at start-up (the test executables call it
// too, so that they run with the app's wiring): toasts go to the theme's toast queue, navigation to
// the current router, the "Wrong App" dialog to the dialog service, and entity announcements to the
// refresh bus. Calling it again changes nothing.
void wireServicesToViews();
