#pragma once
// The program-wide error numbers.  Device and file failures reach the error
// handler as one of these; the numbering is fixed and shared by both programs.
namespace platform {

enum ErrorNumber : int {
  kNoError = 0,
  kSyntaxError = 2,
  kIllegalFunctionCall = 5,
  kOutOfMemory = 7,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,  // "ren" onto a name that is taken
  kInputPastEnd = 62,
  kBadFileName = 64,
  kCommBufferOverflow = 69,
  kPathNotFound = 76,
};

}  // namespace platform
