#pragma once

// Validation messages of a Vulkan instance in a test: an error fails the
// running test, a warning is written to the test's log. The same create info
// is chained into the instance's creation, so that messages of creating and
// destroying it count too, and makes the messenger for the instance's life.

#include <volk.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace velmor_test {

inline std::atomic<int> validationErrors{0};

inline VKAPI_ATTR VkBool32 VKAPI_CALL onValidationMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                          VkDebugUtilsMessageTypeFlagsEXT,
                                                          const VkDebugUtilsMessengerCallbackDataEXT* data, void*) {
    if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) {
        validationErrors++;
        ADD_FAILURE() << "Vulkan validation: " << data->pMessage;
    } else if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT) {
        std::fprintf(stderr, "[vulkan validation warning] %s\n", data->pMessage);
    }
    return VK_FALSE;
}

inline VkDebugUtilsMessengerCreateInfoEXT validationMessengerInfo() {
    VkDebugUtilsMessengerCreateInfoEXT info{};
    info.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
    info.messageSeverity =
        VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT;
    info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                       VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
    info.pfnUserCallback = onValidationMessage;
    return info;
}

} // namespace velmor_test
