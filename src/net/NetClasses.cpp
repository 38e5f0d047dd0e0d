/*
 * Gathers the descriptors of the network classes into one list for the shared class registry and
 * then has NetRole install its object replication.
 */
#include "net/NetClasses.h"

#include "net/NetRole.h"
#include "net/QelBasePointer.h"
#include "net/QelNetwork.h"
#include "net/RPC.h"
#include "net/RPC_QelBase_add.h"
#include "net/RPC_QelBase_callNetPostReplicate.h"
#include "net/RPC_QelBase_callNetPostReplicateGlobal.h"
#include "net/RPC_QelBase_clear.h"
#include "net/RPC_QelBase_remove.h"
#include "net/RPC_QelBase_setState.h"
#include "net/RPC_QelBase_setStateRaw.h"
#include "net/RPC_RootObjectBase_destroyObject.h"
#include "net/RPC_RootObjectBase_randomSeed.h"
#include "net/RootObjectBase.h"
#include "object/RuntimeClassManager.h"

void registerNetClasses() {
    // The list is written out by hand: a new remote call class needs its include above and its
    // descriptor here, since nothing in this function finds classes by itself.
    RuntimeClassManager::getInstance()->registerClasses(
        {QelBasePointer::classDescriptor(), QelNetwork::classDescriptor(), RootObjectBase::classDescriptor(),
         RPC::classDescriptor(), RPC_QelBase_add::classDescriptor(),
         RPC_QelBase_callNetPostReplicate::classDescriptor(), RPC_QelBase_callNetPostReplicateGlobal::classDescriptor(),
         RPC_QelBase_clear::classDescriptor(), RPC_QelBase_remove::classDescriptor(),
         RPC_QelBase_setState::classDescriptor(), RPC_QelBase_setStateRaw::classDescriptor(),
         RPC_RootObjectBase_destroyObject::classDescriptor(), RPC_RootObjectBase_randomSeed::classDescriptor()});
    // This comes last, so the classes above are already registered when the replication hooks go
    // in.
    NetRole::installObjectReplication();
}
