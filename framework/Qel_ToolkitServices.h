// The framework's answers to what the toolkit below it asks: the document's scale, the rulers'
// units, the bundle's pictures and the host's colour picker (VOADM_FrameworkServices.h), and the
// drawer's loader of bundle pictures.
#pragma once

class Qel_ToolkitServices {
 public:
  // Hands the framework's services to the toolkit; the plug-in object does it once it exists.
  static void Install();
};
