#pragma once
// The product updater's download, verify and start flow, free of widgets:
// the package of the line (or the module tables alone) into the download
// folder, each file checked against its detached signature before it is
// started or moved into the program folder. The window shows the outcome.
#include <cstdint>
#include <functional>
#include <string>

#include "updaters/core/HttpTransfer.h"
#include "updaters/core/ProductLine.h"
#include "updaters/core/ProductOffer.h"

namespace updaters {

struct ProductUpdateOutcome {
  enum Kind {
    PackageStarted,  // the installer runs; the window closes
    TablesReplaced,  // the module tables are in the program folder
    NothingOffered,  // a warning; nothing was fetched
    NoRights,        // the download folder cannot be made
    DownloadFailed,
    SignatureRefused,  // fetched, but not verified: neither started nor moved
    Stopped,           // cancelled by the user
  } kind = DownloadFailed;
  std::string message;  // UTF-8 text for the box; empty for success
  bool succeeded() const { return kind == PackageStarted || kind == TablesReplaced; }
};

struct ProductUpdateRequest {
  std::string programFolder;  // with a trailing '/'
  std::string publicKey;      // PEM file of the packages' key
  ProductLine line;
  ProductOffer offer;
  bool product = false;  // the product box: the line's package
  bool modules = false;  // the module-table box
  int timeoutMs = 20000;
};

// The bar's maximum for the request: the three program sizes with the
// product box, the module tables' alone, else 0.
std::int64_t updateSize(const ProductUpdateRequest& request);
// The package of the line when the product box is ticked, else empty.
std::string updatePackage(const ProductUpdateRequest& request);

// Runs the flow on the calling thread's event loop (the window stays
// responsive); progress gets the bytes of the current file. stop, when set
// and true between two files, ends the flow as Stopped.
ProductUpdateOutcome RunProductUpdate(HttpTransfer& http, const ProductUpdateRequest& request,
                                      const HttpTransfer::Progress& progress,
                                      const std::function<bool()>& stop = {});

}  // namespace updaters
